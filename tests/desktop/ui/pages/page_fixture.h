#pragma once
// The dashboard and the synchronisation page on the shell's desktop graph (database file in a
// temporary home, the fake server, a connectivity service that tests set), with the pages built
// here in the router.
#include "desktop/desktop_fixture.h"
#include "desktop/ui/shell_fixture.h"
#include "providers/desktop_providers.h"
#include "providers/session_providers.h"
#include "ui/controls/message_bar.h"
#include "ui/router/router.h"

#include <QLabel>
#include <QPushButton>

namespace veltra::test {

struct PageFixture : ShellFixture {
    PageFixture() {
        buildGraph();
        // The pages built here, not their stand-ins.
        container.override(routerProvider, [](Container& c) { return std::make_shared<Router>(c, defaultPageFactories()); });
    }

    // Signs in and shows the routed application at `location`.
    void open(const QString& location, const Operateur& op = makeOperateur(QStringLiteral("caisse1"))) {
        container.set(currentOperateurProvider, std::optional<Operateur>(op));
        container.set(currentAbilitiesProvider, QStringList{QStringLiteral("*")});
        view = std::make_unique<RouterView>(container.read(routerProvider));
        view->resize(1280, 800);
        view->show();
        router().go(location);
        ASSERT_TRUE(waitUntil([&] { return page() && router().location() == location; }));
    }
    // Within the page shown now.
    template <class W = QWidget>
    W* find(const char* name) {
        return page() ? page()->findChild<W*>(QString::fromLatin1(name)) : nullptr;
    }
    QString text(const char* name) {
        if (auto* label = find<QLabel>(name)) return label->text();
        return QStringLiteral("<missing %1>").arg(QLatin1String(name));
    }
    bool shown(const char* name) {
        QWidget* w = find(name);
        return w && w->isVisible();
    }
    void click(const char* name) {
        auto* button = find<QPushButton>(name);
        ASSERT_TRUE(button) << name;
        ASSERT_TRUE(button->isVisible()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void enqueue(int n) {
        for (int i = 0; i < n; ++i)
            database->syncDao().enqueue(QStringLiteral("t_client"), QStringLiteral("create"),
                                        QStringLiteral(R"({"Nom":"N%1"})").arg(i));
    }
    QString message() {
        QLabel* bar = view ? currentMessage(view.get()) : nullptr;
        return bar ? bar->text() : QString();
    }
};

}  // namespace veltra::test
