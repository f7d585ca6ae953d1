// What the test application module saw, read by the in-process engine tests.
#pragma once

#include "engine/veltra_app_module.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

struct TestAppState {
    veltra::engine::AppHost* host = nullptr;
    QStringList arguments;
    QPointer<QWidget> root;
    int rootPaints = 0;
    bool firstPaintWindowVisible = false;
    QList<QStringList> drops;
};

extern "C" VELTRA_APP_EXPORT TestAppState* veltra_test_app_state();
