/*
 * Builds on UiFixture so that a report test can change its operator, its clock and its server
 * answers while it runs. A test signs in and scripts its answers first, then shows the page and
 * waits for the reads that follow. The operator and abilities travel through container providers,
 * the answers through reply slots shared with the server's handlers. The cell helpers read a
 * QTableWidget and a DataTable through the same calls.
 */
#pragma once
// The journal and report pages in a window of their own, on the shared page-test graph, with a
// fixed clock and a recording URL launcher.
#include "desktop/ui/ui_fixture.h"
#include "support/task_runner.h"
#include "support/wait_until.h"
#include "ui/controls/data_table.h"
#include "ui/controls/message_bar.h"
#include "ui/router/route_table.h"
#include "utils/url_launcher.h"

#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include <map>

namespace veltra::test {

class RecordingUrlLauncher : public UrlLauncher {
public:
    bool launch(const QUrl& url) override {
        opened << url;
        return available;
    }
    QList<QUrl> opened;
    bool available = true;
};

struct ReportFixture : UiFixture {
    std::shared_ptr<RecordingUrlLauncher> launcher = std::make_shared<RecordingUrlLauncher>();
    QDateTime now = QDateTime(QDate(2025, 3, 14), QTime(9, 5));

    ReportFixture() {
        // The lambda reads the member at each call, so assigning now in a test moves the clock for
        // later reads.
        platform->setClock([this] { return now; });
        container.override<UrlLauncher>(urlLauncherProvider, launcher);
    }

    // Omitted fields stay null, not empty strings, which lets tests reach the fallbacks for
    // missing names and groups. Calling it again replaces both the operator and the abilities.
    void signIn(const QString& login, std::optional<QString> prenom = std::nullopt, std::optional<QString> nom = std::nullopt,
                std::optional<QString> group = std::nullopt, std::optional<QString> title = std::nullopt,
                QStringList abilities = {"*"}) {
        Operateur op;
        op.LoginOp = login;
        op.PrenOperateur = std::move(prenom);
        op.NomOperateur = std::move(nom);
        op.CodeGroupe = std::move(group);
        op.FonctOperateur = std::move(title);
        container.set(currentOperateurProvider, std::optional<Operateur>(op));
        container.set(currentAbilitiesProvider, abilities);
    }

    template <class Page>
    Page* show() {
        return UiFixture::show<Page>({}, QSize(1280, 800));
    }

    void click(const QString& name) {
        QWidget* w = find(name);
        ASSERT_TRUE(w) << name.toStdString();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) b->click();
    }

    static QString cellText(QTableWidget* t, int r, int c) {
        // A label placed in the cell wins over the item's text; a cell with neither reads as an
        // empty string.
        if (QWidget* w = t->cellWidget(r, c))
            if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
        auto* item = t->item(r, c);
        return item ? item->text() : QString();
    }
    static QString cellColor(QTableWidget* t, int r, int c) {
        auto* item = t->item(r, c);
        return item ? item->foreground().color().name() : QString();
    }
    static QString cellText(DataTable* t, int r, int c) { return t->cellText(r, c); }
    static QString cellColor(DataTable* t, int r, int c) { return t->cellColour(r, c); }
    // Scripts the answer of a method and path; a later call replaces it.
    void answer(const QString& path, int status, const Json& body, QByteArray method = "GET") {
        // The key joins method and path, as in "GET /api/v1/chequiers/rapport". The handler is
        // registered on first use and holds the slot by shared pointer, so a later call changes
        // the reply without registering again.
        auto& slot = _answers[method + ' ' + path.toUtf8()];
        if (!slot) {
            slot = std::make_shared<FakeReply>();
            server.on(method, path).handle([s = slot](const RecordedRequest&) { return *s; });
        }
        *slot = FakeReply::json(status, body);
    }

    // The raw query of the last request on that path.
    QString lastQuery(const QString& path) {
        auto r = server.lastRequest(path);
        return r ? QString::fromUtf8(r->rawQuery) : QStringLiteral("<none>");
    }

private:
    std::map<QByteArray, std::shared_ptr<FakeReply>> _answers;
};

}  // namespace veltra::test
