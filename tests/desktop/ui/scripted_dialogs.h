#pragma once
// The modal questions answered by the test: every call is recorded. A confirmation with no queued
// answer, and a date when `realDates` is set, shows the real dialog, so tests can press its buttons.
#include "ui/controls/system_dialogs.h"

#include <QList>

#include <deque>
#include <functional>

namespace veltra::test {

struct ScriptedDialogs : SystemDialogs {
    QCoro::Task<bool> confirm(QWidget* parent, ConfirmOptions options) override {
        confirms << options;
        if (confirmAnswers.empty()) {
            const bool shown = co_await SystemDialogs::confirm(parent, options);
            co_return shown;
        }
        const bool answer = confirmAnswers.front();
        confirmAnswers.pop_front();
        co_return answer;
    }
    QCoro::Task<std::optional<QDate>> pickDate(QWidget* parent, DatePickerOptions options) override {
        dates << options;
        if (realDates) {
            const std::optional<QDate> shown = co_await SystemDialogs::pickDate(parent, options);
            co_return shown;
        }
        co_return pickedDate;
    }
    std::optional<QString> saveFilePath(QWidget*, const QString& title, const QString& proposedName,
                                        const QStringList& extensions, const QString&) override {
        saveTitles << title;
        saveNames << proposedName;
        saveExtensions = extensions;
        return savePath;
    }
    // The next queued answer (it may throw), else `picked`.
    std::optional<PickedFile> openFile(QWidget*, const QStringList& extensions, const QString&) override {
        openExtensions = extensions;
        ++opens;
        if (openAnswers.empty()) return picked;
        auto answer = std::move(openAnswers.front());
        openAnswers.pop_front();
        return answer();
    }
    void failNextOpen(const QString& reason) {
        openAnswers.push_back([reason]() -> std::optional<PickedFile> { throw std::runtime_error(reason.toStdString()); });
    }

    QList<ConfirmOptions> confirms;
    std::deque<bool> confirmAnswers;
    QList<DatePickerOptions> dates;
    std::optional<QDate> pickedDate;  // none: cancelled
    bool realDates = false;           // show the real date dialog instead
    std::optional<QString> savePath;
    QStringList saveTitles, saveNames, saveExtensions;
    std::deque<std::function<std::optional<PickedFile>()>> openAnswers;
    std::optional<PickedFile> picked;
    QStringList openExtensions;
    int opens = 0;
};

}  // namespace veltra::test
