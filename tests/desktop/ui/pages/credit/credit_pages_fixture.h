#pragma once
// The credit pages in the routed application: the desktop graph on the fake server, a real store in
// a temporary home, a fixed clock and a connectivity service that does not probe (tests set it).
#include "desktop/desktop_fixture.h"
#include "network/api_endpoints.h"
#include "providers/desktop_providers.h"
#include "providers/session_providers.h"
#include "support/fake_server.h"
#include "support/wait_until.h"
#include "ui/controls/data_table.h"
#include "ui/controls/message_bar.h"
#include "ui/router/router.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace veltra::test {

template <class T>
std::shared_ptr<T> borrow(T& object) {
    return std::shared_ptr<T>(&object, [](T*) {});
}

// A page of records as the server sends it.
inline Json pageJson(const Json& rows, qint64 current, qint64 last, qint64 total) {
    return Json{{"data", rows}, {"current_page", current}, {"last_page", last}, {"per_page", 20}, {"total", total}};
}

struct CreditPagesFixture : DesktopFixture {
    Container container;
    std::unique_ptr<RouterView> view;

    CreditPagesFixture() {
        bindDesktopProviders(container);
        container.override(platformServicesProvider, std::shared_ptr<PlatformServices>(borrow(platform)));
        container.override(desktopApiClientProvider, borrow(*api));
        container.override(databaseProvider, borrow(*database));
        container.override(connectivityServiceProvider, borrow(*connectivity));
    }
    ~CreditPagesFixture() override {
        view.reset();
        container.dispose();
    }

    void setOnline() { connectivity->setOnline(); }

    // Answers every later request of that method and path with this reply, replacing earlier ones.
    void answer(QByteArrayView method, const QString& path, int status, const Json& body,
                std::chrono::milliseconds delay = std::chrono::milliseconds(0)) {
        FakeReply reply = FakeReply::json(status, body);
        reply.delay = delay;
        server.on(method, path).handle([reply](const RecordedRequest&) { return reply; });
    }

    // Signs in with these keys and shows the application at `path`.
    QWidget* open(const QString& path, const QStringList& abilities = {"*"}) {
        if (!view) {
            Operateur op;
            op.LoginOp = QStringLiteral("awa");
            op.CodeGroupe = QStringLiteral("CREDIT");
            container.set(currentOperateurProvider, std::optional<Operateur>(op));
            container.set(currentAbilitiesProvider, abilities);
            view = std::make_unique<RouterView>(container.read(routerProvider));
            view->resize(1280, 800);
            view->show();
        }
        router().go(path);
        return router().current().page();
    }
    template <class P>
    P* openPage(const QString& path, const QStringList& abilities = {"*"}) {
        return qobject_cast<P*>(open(path, abilities));
    }

    Router& router() { return container.read(routerProvider); }
    QString location() { return router().location(); }
    QWidget* page() { return router().current().page(); }

    QString message() {
        QLabel* bar = currentMessage(view.get());
        return bar && bar->isVisible() ? bar->text() : QString();
    }
    QString messageColor() {
        QLabel* bar = currentMessage(view.get());
        return bar && bar->isVisible() ? bar->property("messageColor").toString() : QString();
    }
    void clearMessage() { hideMessage(view.get()); }

    template <class W = QWidget>
    W* find(const QString& name) {
        QWidget* p = page();
        return p ? p->findChild<W*>(name) : nullptr;
    }
    // A visible widget of that type showing exactly `text`.
    template <class W = QLabel>
    W* findText(const QString& text) {
        QWidget* p = page();
        if (!p) return nullptr;
        for (W* w : p->findChildren<W*>()) {
            if (w->text() == text && w->isVisibleTo(p)) return w;
        }
        return nullptr;
    }
    // Every visible label text of the page.
    QStringList texts() {
        QStringList out;
        QWidget* p = page();
        if (!p) return out;
        for (QLabel* l : p->findChildren<QLabel*>()) {
            if (l->isVisibleTo(p) && !l->text().isEmpty()) out << l->text();
        }
        return out;
    }

    void click(const QString& name) {
        auto* button = find<QAbstractButton>(name);
        ASSERT_TRUE(button) << name.toStdString();
        ASSERT_TRUE(button->isEnabled()) << name.toStdString();
        button->click();
    }

    // The modal confirmation dialog now shown, or null.
    static QDialog* openDialog(const QString& name = QStringLiteral("confirmDialog")) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == name && w->isVisible()) return qobject_cast<QDialog*>(w);
        }
        return nullptr;
    }
    // Answers the open confirmation dialog.
    static void answerDialog(bool confirm) {
        ASSERT_TRUE(waitUntil([] { return openDialog() != nullptr; }));
        QDialog* dialog = openDialog();
        auto* button =
            dialog->findChild<QPushButton*>(confirm ? QStringLiteral("confirmAccept") : QStringLiteral("confirmCancel"));
        ASSERT_TRUE(button);
        button->click();
    }

    static QString cellText(DataTable* table, int row, int column) { return table->cellText(row, column); }
    static QStringList headings(DataTable* table) {
        QStringList out;
        for (int c = 0; c < table->model()->columnCount(); ++c) out << table->model()->headerData(c, Qt::Horizontal).toString();
        return out;
    }
    static QVariant cellData(DataTable* table, int row, int column, int role) {
        return table->model()->index(row, column).data(role);
    }
    static bool alignedRight(DataTable* table, int row, int column) {
        return cellData(table, row, column, Qt::TextAlignmentRole).toInt() & Qt::AlignRight;
    }
    // The text and tone of the pill laid over a cell, "none" without one.
    static QString pill(DataTable* table, int row, int column) {
        QWidget* cell = table->cellWidget(row, column);
        auto* b = cell ? cell->findChild<QLabel*>() : nullptr;
        return b ? b->text() + "|" + b->property("tone").toString() : QString("none");
    }
};

}  // namespace veltra::test
