#pragma once
// The customer, enterprise and group pages in a window of their own, on the shared page-test graph:
// a real store in the temporary home, a settable clock, and an operator signed in with every key.
#include "database/daos/client_dao.h"
#include "database/daos/sync_dao.h"
#include "database/mappers/client_mappers.h"
#include "desktop/ui/ui_fixture.h"
#include "ui/controls/data_table.h"

#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

namespace veltra::test {

struct ClientPagesFixture : UiFixture {
    QDateTime now = QDateTime(QDate(2025, 3, 14), QTime(9, 5, 7));

    ClientPagesFixture() {
        platform->setClock([this] { return now; });
        signIn({QStringLiteral("*")});
    }
    ~ClientPagesFixture() override {
        window.reset();
        // Pages the router dropped go before the graph they read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void setAbilities(const QStringList& keys) { container.set(currentAbilitiesProvider, keys); }

    static RouteParams withId(qint64 id) {
        RouteParams p;
        p.pathParams.insert(QStringLiteral("id"), QString::number(id));
        return p;
    }

    // Where the page navigated to ("" while it has not).
    QString location() {
        if (!container.isBuilt(routerProvider)) return QString();
        return container.read(routerProvider).location();
    }
    // A visible widget of that name, or null.
    template <class W = QWidget>
    W* visible(const QString& name) {
        // Widgets added to a shown layout appear at the next turn of the event loop.
        QCoreApplication::processEvents();
        for (W* w : window->findChildren<W*>(name)) {
            if (w->isVisibleTo(window.get())) return w;
        }
        return nullptr;
    }
    static QString cell(DataTable* table, int row, int column) { return table->cellText(row, column); }
    // Texts of every visible label, for "is this shown" checks.
    QStringList shownTexts() {
        QCoreApplication::processEvents();
        QStringList out;
        for (QLabel* l : window->findChildren<QLabel*>()) {
            if (l->isVisibleTo(window.get())) out << l->text();
        }
        return out;
    }

    void storeClient(const Client& c) { container.read(databaseProvider).clientDao().insertClient(db::clientToRow(c)); }
    QList<db::SyncQueueData> queued() { return container.read(databaseProvider).syncDao().getPendingOperations(); }

    // The modal dialog of that object name now shown, or null.
    template <class D = QDialog>
    static D* openDialog(const QString& name) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == name && w->isVisible()) return qobject_cast<D*>(w);
            if (auto* d = w->findChild<D*>(name); d && d->isVisible()) return d;
        }
        return nullptr;
    }
};

}  // namespace veltra::test
