#pragma once
// The teller pages in a window of their own, on the shared page-test graph, with a receipt service
// whose viewer and save dialog are recorded.
#include "desktop/ui/ui_fixture.h"
#include "services/receipt_pdf.h"
#include "ui/theme/app_theme.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPushButton>

namespace veltra::test {

struct TellerFixture : UiFixture {
    QString assets;
    // The receipt service's system calls.
    QList<QUrl> opened;
    bool viewerAvailable = true;
    QStringList saveTitles, saveNames;
    std::optional<QString> savePath;
    Json searchAnswer;
    bool searchRouted = false;

    TellerFixture() {
        assets = QDir(home.path()).filePath(QStringLiteral("assets"));
        QDir().mkpath(assets + QStringLiteral("/images"));
        QImage logo(80, 40, QImage::Format_ARGB32);
        logo.fill(AppTheme::theme.colors.primary);
        logo.save(assets + QStringLiteral("/images/logo.png"));
        container.override<ReceiptService>(receiptServiceProvider, [this](Container&) {
            return std::make_shared<ReceiptService>(
                *platform,
                [this](const QUrl& url) {
                    opened << url;
                    return viewerAvailable;
                },
                [this](QWidget*, const QString& title, const QString& name) {
                    saveTitles << title;
                    saveNames << name;
                    return savePath;
                },
                assets);
        });
    }

    void signIn(const QString& login, std::optional<QString> nom, std::optional<QString> prenom) {
        Operateur op;
        op.LoginOp = login;
        op.NomOperateur = std::move(nom);
        op.PrenOperateur = std::move(prenom);
        container.set(currentOperateurProvider, std::optional<Operateur>(op));
    }

    template <class Page>
    Page* show() {
        return UiFixture::show<Page>({}, QSize(1280, 800));
    }

    // Chooses `compte` in the page's account search field, as the teller does.
    void chooseAccount(CompteSearchField* field, const Json& compte) {
        searchAnswer = Json{{"data", Json::array({compte})}};
        if (!searchRouted) {
            server.on("GET", QStringLiteral("/api/v1/comptes/search")).handle([this](const RecordedRequest&) {
                return FakeReply::json(200, searchAnswer);
            });
            searchRouted = true;
        }
        field->lineEdit()->clear();
        QTest::keyClicks(field->lineEdit(), QStringLiteral("00"));
        ASSERT_TRUE(waitUntil([&] { return !field->isSearching() && field->results().size() == 1; }));
        auto* list = field->findChild<QListWidget*>(QStringLiteral("compteSearchResults"));
        ASSERT_TRUE(list && list->count() == 1);
        emit list->itemClicked(list->item(0));
        ASSERT_TRUE(field->selectedCode().has_value());
    }

    // The empty account panel of a page: a drawing from the icon set over the hint, whose lines all
    // show (a wrapped label given its own width in the layout got the height of fewer lines).
    void expectWholeEmptyPanel(const QString& panelName, const QString& hintName) {
        auto* panel = window->findChild<QWidget*>(panelName);
        auto* hint = window->findChild<QLabel*>(hintName);
        ASSERT_TRUE(panel && hint);
        QTest::qWait(50);
        EXPECT_GE(hint->height(), hint->heightForWidth(hint->width()));
        EXPECT_GE(panel->height(), hint->mapTo(panel, QPoint(0, hint->height())).y());
        bool drawn = false;
        for (QLabel* l : panel->findChildren<QLabel*>()) drawn = drawn || l->property("iconId").isValid();
        EXPECT_TRUE(drawn);
    }

    // scripts/screenshot-receipt collects page shots for review when VELTRA_REVIEW_DIR is set.
    void reviewShot(const QString& name) {
        const QString review = qEnvironmentVariable("VELTRA_REVIEW_DIR");
        if (review.isEmpty()) return;
        QTest::qWait(100);
        window->grab().save(QDir(review).filePath(name));
    }

    // The modal dialog of that object name now shown, top-level or inside a window, or null.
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
