// The journal-line dialog: direction and amount, balances before and after, the account block,
// read failures, closing, and the receipt's content and delivery.
#include "report_fixture.h"
#include "ui/pages/reports/brouillard_detail_dialog.h"
#include "utils/app_exception.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>

#if __has_include("services/receipt_pdf.h")
#include "services/receipt_pdf.h"
// Set when the receipt service header is present; the roll test further down is compiled under
// this macro, so the other tests still build without that service.
#define VELTRA_JOURNAL_RECEIPT_ROLL 1
#endif

namespace veltra::test {
namespace {

// Narrow no-break space, the thousands separator in formatted amounts: 2500 reads "2", this
// character, "500 FCFA". An ordinary space in an expected text would not compare equal.
const QString nb = QString(QChar(0x202F));

// Shared helpers for the dialog tests. They read rows through the "rowLabel" and "rowValue"
// properties of the widgets named "brouillardRow", so those names are part of what the tests rely
// on.
struct BrouillardDialogTest : ReportFixture {
    BrouillardDetailDialog* open(const Json& answer, int status = 200) {
        window = std::make_unique<QWidget>();
        window->resize(1000, 800);
        window->show();
        // The qualified name is needed because the parameter called answer hides the fixture's
        // method. The reply is registered before the dialog opens, since opening starts the read.
        ReportFixture::answer("/api/v1/brouillards/7", status, answer);
        auto* d = BrouillardDetailDialog::open(container, window.get(), 7);
        EXPECT_TRUE(waitUntil([&] { return !d->isLoading(); }));
        return d;
    }
    // label -> values of the dialog's rows, in order.
    QList<std::pair<QString, QString>> rows(BrouillardDetailDialog* d) {
        QList<std::pair<QString, QString>> out;
        for (QWidget* w : d->findChildren<QWidget*>("brouillardRow"))
            out.append({w->property("rowLabel").toString(), w->property("rowValue").toString()});
        return out;
    }
    // Returns the first row with this label; "Compte" can occur more than once when there are
    // several movements. The "<absent>" marker keeps a missing row apart from one whose value is
    // empty or a dash.
    QString value(BrouillardDetailDialog* d, const QString& label) {
        for (auto& [l, v] : rows(d))
            if (l == label) return v;
        return QStringLiteral("<absent>");
    }
    // The tone the sheet gives the row's value ("success", "danger"), "" for none.
    QString rowTone(BrouillardDetailDialog* d, const QString& label) {
        // A row holds several labels, so the one whose text equals the row's value is looked up
        // and its tone read. An unknown row label ends in the empty result.
        for (QWidget* w : d->findChildren<QWidget*>("brouillardRow"))
            if (w->property("rowLabel").toString() == label)
                for (QLabel* l : w->findChildren<QLabel*>())
                    if (l->text() == w->property("rowValue").toString()) return l->property("tone").toString();
        return {};
    }
};

TEST_F(BrouillardDialogTest, CreditLineReadsFromTheServerWithItsRows) {
    // Debit is 0 and Credit is 500, which makes this a credit: arrow down, green amount.
    // NumPieceId is present but empty, to check that its row is left out.
    BrouillardDetailDialog* d = open(Json{{"data",
                                           {{"CodeBrouillard", 7},
                                            {"DateSaisie", "2025-03-14T08:30:00"},
                                            {"Guichet", "G2"},
                                            {"CodeCompte", "CO-9"},
                                            {"LibelleOperation", "Versement"},
                                            {"Debit", 0},
                                            {"Credit", 500},
                                            {"NomOperateur", "Fatou Sow"},
                                            {"Reference", "REF-1"},
                                            {"NumPieceId", ""},
                                            {"type_operation", {{"LibelleTypeOperation", "Virement recu"}}},
                                            {"compte", {{"CodeCompte", "CO-9"}, {"titulaire", "Awa Diallo"}}}}}});
    ASSERT_TRUE(d->line().has_value());
    EXPECT_EQ(server.lastRequest("/api/v1/brouillards/7")->rawQuery, "");
    EXPECT_EQ(d->findChild<QLabel*>("brouillardArrow")->text(), QStringLiteral("↓"));
    auto* amount = d->findChild<QLabel*>("brouillardAmount");
    EXPECT_EQ(amount->text(), "500 FCFA");
    EXPECT_EQ(amount->property("amountColor").toString(), "#388e3c");
    EXPECT_EQ(d->findChild<QLabel*>("brouillardLibelle")->text(), "Versement");
    // The row "Référence" is the line's own code with a leading #, whereas "Référence externe"
    // further down carries the Reference field.
    EXPECT_EQ(value(d, QStringLiteral("Référence")), "#7");
    EXPECT_EQ(value(d, "Date / Heure"), "14/03/2025 08:30");
    EXPECT_EQ(value(d, "Guichet"), "G2");
    // The type comes from the nested type_operation object and not from LibelleOperation, which is
    // the heading checked above.
    EXPECT_EQ(value(d, QStringLiteral("Type d'opération")), "Virement recu");
    EXPECT_EQ(value(d, "Compte"), "CO-9");
    EXPECT_EQ(value(d, "Titulaire"), "Awa Diallo");
    EXPECT_EQ(value(d, QStringLiteral("Référence externe")), "REF-1");
    EXPECT_EQ(value(d, QStringLiteral("Pièce d'identité")), "<absent>");
    EXPECT_EQ(value(d, QStringLiteral("Opérateur")), "Fatou Sow");
    EXPECT_TRUE(d->findChild<QWidget*>("brouillardPrint")->isVisible());
}

TEST_F(BrouillardDialogTest, DirectionBalancesAndFallbacks) {
    // A debit given as a text; two movements, one without a readable balance.
    BrouillardDetailDialog* d =
        open(Json{{"data",
                   {{"CodeBrouillard", 7},
                    {"Debit", "150"},
                    {"mouvements", Json::array({Json{{"CodeCompte", "A"}, {"Solde", 100}, {"Credit", 25}},
                                                Json{{"CodeCompte", "B"}, {"Solde", "x"}, {"Debit", 5}}})}}}});
    EXPECT_EQ(d->findChild<QLabel*>("brouillardArrow")->text(), QStringLiteral("↑"));
    EXPECT_EQ(d->findChild<QLabel*>("brouillardAmount")->text(), "150 FCFA");
    EXPECT_EQ(d->findChild<QLabel*>("brouillardLibelle")->text(), QStringLiteral("—"));
    EXPECT_EQ(value(d, QStringLiteral("Type d'opération")), QStringLiteral("—"));
    // A missing Guichet keeps its row and shows a dash, unlike the empty identity document in the
    // previous test, whose row disappears.
    EXPECT_EQ(value(d, "Guichet"), QStringLiteral("—"));
    QStringList labels;
    // Label and value are joined so that repeated labels, such as one account row per movement,
    // can be told apart and located by position.
    for (auto& [l, v] : rows(d)) labels << l + "=" + v;
    const int section = int(labels.indexOf(QStringLiteral("Compte=A")));
    // Stops the test when the row is missing, because an index of -1 would make the slice and the
    // size check below meaningless.
    ASSERT_GE(section, 0) << labels.join(", ").toStdString();
    // Solde is the balance after the movement, and the one before is worked back from it: 100
    // minus the credit of 25 gives 75. B's balance "x" is not a number, so neither of its balance
    // rows appears.
    EXPECT_EQ(labels.mid(section, 4),
              (QStringList{"Compte=A", "Solde avant=75 FCFA", QStringLiteral("Solde après=100 FCFA"), "Compte=B"}));
    EXPECT_EQ(labels.size(), section + 5);  // B: no balance rows; then the operator
    EXPECT_EQ(rowTone(d, "Solde avant"), "success");

    d->close();
    d = open(Json{{"data", {{"CodeBrouillard", 7}, {"mouvements", Json::array({Json{{"Solde", 20}, {"Credit", 50}}})}}}});
    // Worked back the same way, 20 minus 50 gives -30. A negative balance takes the "danger" tone,
    // where the 75 above took "success".
    EXPECT_EQ(value(d, "Solde avant"), "-30 FCFA");
    EXPECT_EQ(rowTone(d, "Solde avant"), "danger");
    EXPECT_EQ(rows(d).front().first, QStringLiteral("Référence"));
    // One movement: no per-entry account row; neither amount: a credit of 0.
    int comptes = 0;
    for (auto& [l, v] : rows(d)) comptes += l == "Compte";
    // The one row left is the account block's own, since a single movement does not repeat the
    // account.
    EXPECT_EQ(comptes, 1);
    EXPECT_EQ(d->findChild<QLabel*>("brouillardAmount")->text(), "0 FCFA");
}

TEST_F(BrouillardDialogTest, FailedReadShowsTheErrorViewAndRetryReadsAgain) {
    BrouillardDetailDialog* d = open(Json{{"message", "x"}}, 500);
    EXPECT_TRUE(d->error().has_value());
    EXPECT_TRUE(d->findChild<QWidget*>("brouillardErrorView")->isVisible());
    EXPECT_EQ(message(), "");  // no shared message
    // Replaces the 500 answer before the retry. A successful answer with no "data" key counts as a
    // line that was not found, not as an error, so the error is cleared and the not-found text
    // shown.
    answer("/api/v1/brouillards/7", 200, Json{{"other", 1}});
    d->findChild<QPushButton*>("brouillardRetry")->click();
    ASSERT_TRUE(waitUntil([&] { return !d->isLoading(); }));
    EXPECT_FALSE(d->error().has_value());
    EXPECT_TRUE(d->findChild<QLabel*>("brouillardNotFound")->isVisible());

    // An answer whose data is not an object is a failure.
    d->close();
    d = open(Json{{"data", Json::array()}});
    EXPECT_TRUE(d->error().has_value());
}

TEST_F(BrouillardDialogTest, ClickOutsideTheCardCloses) {
    // Closing destroys the dialog. QPointer turns null at that moment, while a plain pointer would
    // be left dangling and could not be tested.
    QPointer<BrouillardDetailDialog> d = open(Json{{"data", {{"CodeBrouillard", 7}}}});
    // The point is in the dialog's own coordinates, near its top left corner and so outside the
    // card.
    QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(waitUntil([&] { return d.isNull(); }));
}

TEST(JournalReceipt, ContentFollowsDirectionTypeAndBalance) {
    // No operation type is given, so the title falls back on the direction: a credit reads
    // "DÉPÔT". The balance of 2500 is there to show when the receipt prints it and when it leaves
    // it out.
    const Json base{{"CodeBrouillard", 31},
                    {"DateSaisie", "2025-03-14T08:30:00"},
                    {"Credit", 500},
                    {"mouvements", Json::array({Json{{"Solde", 2500}}})}};
    JournalReceiptContent credit = journalReceiptContent(base);
    EXPECT_EQ(credit.title, QStringLiteral("REÇU — DÉPÔT"));
    EXPECT_EQ(credit.fileName, "recu_31.pdf");
    ASSERT_EQ(credit.amountRows.size(), 1);  // "DÉPÔT" is a cash operation
    EXPECT_EQ(credit.amountRows[0].label, QStringLiteral("Montant crédité"));
    EXPECT_EQ(credit.amountRows[0].value, "500 FCFA");
    // Rows are checked by position, so their order matters here as well as their content. Values
    // the line lacks are printed as a dash.
    EXPECT_EQ(credit.rows[1].label, QStringLiteral("N° Opération"));
    EXPECT_EQ(credit.rows[1].value, "31");
    EXPECT_EQ(credit.rows[2].value, QStringLiteral("—"));
    EXPECT_EQ(credit.operatorRow.value, QStringLiteral("—"));

    Json debit = base;
    // The credit of 500 is still in the copy; a positive debit takes precedence and turns the
    // receipt into a withdrawal.
    debit["Debit"] = 40;
    EXPECT_EQ(journalReceiptContent(debit).title, QStringLiteral("REÇU — RETRAIT"));
    EXPECT_EQ(journalReceiptContent(debit).amountRows[0].label, QStringLiteral("Montant débité"));

    // Operation types paired with whether the balance row is expected. Deposits and withdrawals
    // are cash operations and omit it; they are recognised whatever the case and with or without
    // accents, as "DEPOT ESPECES", "Dépôt" and "retrait guichet" show.
    const struct {
        const char* type;
        bool balanceRow;
    } types[] = {{"Frais de tenue", true}, {"DEPOT ESPECES", false}, {"Dépôt", false}, {"retrait guichet", false}};
    for (const auto& t : types) {
        Json line = base;
        line["CodeTypeOperation"] = t.type;
        // A label is set as well, to show that the title still comes from the type.
        line["LibelleOperation"] = "Libelle";
        line["compte"] = {{"titulaire", "Awa"}};
        const JournalReceiptContent c = journalReceiptContent(line);
        // Decoding from UTF-8 before upper-casing matters for the accents: "Dépôt" has to become
        // "DÉPÔT".
        EXPECT_EQ(c.title, QStringLiteral("REÇU — ") + QString::fromUtf8(t.type).toUpper());
        EXPECT_EQ(c.amountRows.size(), t.balanceRow ? 2 : 1) << t.type;
        if (t.balanceRow) {
            EXPECT_EQ(c.amountRows[1].value, "2" + nb + "500 FCFA");
        }
        EXPECT_EQ(c.rows.size(), 6);  // Titulaire and Libellé added
    }
}

TEST_F(BrouillardDialogTest, ReceiptDeliveryAndItsMessages) {
    // File name and download flag of each delivery: false when printing, true when saving.
    std::vector<std::pair<QString, bool>> calls;
    bool fail = false;
    bool saved = true;
    // Stands in for the real delivery, so no PDF is written. The flags are captured by reference,
    // which lets the steps below change the outcome without another override.
    container.override<JournalReceiptDelivery>(journalReceiptDeliveryProvider, [&](Container&) {
        auto d = std::make_shared<JournalReceiptDelivery>();
        // A coroutine lambda keeps its captures in the lambda object, not in the coroutine's own
        // frame, so the delivery object has to outlive a running call.
        d->deliver = [&](Container&, QWidget*, JournalReceiptContent content, bool download) -> QCoro::Task<bool> {
            calls.emplace_back(content.fileName, download);
            // Thrown inside a coroutine, the exception is held by the task and reaches the dialog
            // when it awaits the result.
            if (fail) throw AppException(QStringLiteral("Aucune application PDF n’a pu ouvrir le reçu."));
            co_return saved;
        };
        return d;
    });
    BrouillardDetailDialog* d = open(Json{{"data", {{"CodeBrouillard", 7}, {"Credit", 10}}}});
    d->findChild<QPushButton*>("brouillardPrint")->click();
    ASSERT_TRUE(waitUntil([&] { return !d->isPrinting(); }));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_pair(QStringLiteral("recu_7.pdf"), false));
    // A successful print stays silent; a successful save, checked next, reports itself.
    EXPECT_EQ(message(), "");

    d->findChild<QPushButton*>("brouillardDownload")->click();
    ASSERT_TRUE(waitUntil([&] { return !d->isPrinting(); }));
    EXPECT_EQ(message(), QStringLiteral("Reçu PDF enregistré."));

    // Clears the saved message, otherwise the check for an empty message after the cancelled save
    // would still find it.
    hideMessage(window.get());
    saved = false;  // save dialog cancelled: nothing shown
    d->findChild<QPushButton*>("brouillardDownload")->click();
    ASSERT_TRUE(waitUntil([&] { return !d->isPrinting(); }));
    EXPECT_EQ(message(), "");

    fail = true;
    d->findChild<QPushButton*>("brouillardPrint")->click();
    ASSERT_TRUE(waitUntil([&] { return !d->isPrinting(); }));
    // The text is built from the dialog's own prefix, then "Exception: ", then the message of the
    // exception thrown above.
    EXPECT_EQ(message(),
              QStringLiteral("Impossible d’ouvrir le reçu : Exception: Aucune application PDF n’a pu ouvrir le reçu."));
    EXPECT_EQ(messageColor(), "#e53935");
}

#ifdef VELTRA_JOURNAL_RECEIPT_ROLL
// The journal receipt on the shared 80-mm roll: printed into the private folder and opened, or
// saved where the user chooses.
TEST_F(BrouillardDialogTest, ReceiptOnTheRollIsPrintedOrSaved) {
    // What the fake PDF opener returns; set to false at the end to play a machine where no
    // application opens the file.
    bool viewer = true;
    QList<QUrl> opened;
    QStringList titles, names;
    std::optional<QString> savePath = QDir(home.path()).filePath("choisi.pdf");
    // The receipt service itself is real and produces a PDF. Just the two outside steps, opening a
    // file and choosing where to save it, are replaced by recording functions.
    container.override<ReceiptService>(receiptServiceProvider, [&](Container&) {
        return std::make_shared<ReceiptService>(
            *platform,
            [&](const QUrl& url) {
                opened << url;
                return viewer;
            },
            [&](QWidget*, const QString& title, const QString& name) {
                titles << title;
                names << name;
                return savePath;
            },
            QDir(home.path()).filePath("assets"));
    });
    BrouillardDetailDialog* d = open(Json{{"data",
                                           {{"CodeBrouillard", 7},
                                            {"DateSaisie", "2025-03-14T08:30:00"},
                                            {"CodeCompte", "CO-9"},
                                            {"Credit", 500},
                                            {"type_operation", {{"LibelleTypeOperation", "Virement reçu"}}},
                                            {"mouvements", Json::array({Json{{"Solde", 2500}}})},
                                            {"NomOperateur", "Fatou Sow"}}}});
    d->findChild<QPushButton*>("brouillardPrint")->click();
    ASSERT_TRUE(waitUntil([&] { return !d->isPrinting(); }));
    ASSERT_EQ(opened.size(), 1);
    const QString printed = opened[0].toLocalFile();
    EXPECT_TRUE(printed.endsWith("/recu_7.pdf"));
    QProcess p;
    // Needs the pdftotext program on the PATH; "-" sends the extracted text to standard output
    // instead of a file.
    p.start("pdftotext", {printed, "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    // Amounts contain the narrow no-break space, so it is turned into a plain one to let "2 500
    // FCFA" match.
    const QString text = QString::fromUtf8(p.readAllStandardOutput()).replace(QChar(0x202F), u' ');
    // "Solde après" is expected because a transfer is not a cash operation, and the title carries
    // the type in capitals.
    for (const QString& s : {QStringLiteral("REÇU — VIREMENT REÇU"), QStringLiteral("N° Opération"),
                             QStringLiteral("Montant crédité"), QStringLiteral("Solde après"), QStringLiteral("2 500 FCFA"),
                             QStringLiteral("Fatou Sow"), QStringLiteral("Merci de votre confiance")})
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();

    d->findChild<QPushButton*>("brouillardDownload")->click();
    ASSERT_TRUE(waitUntil([&] { return !d->isPrinting(); }));
    // Exactly one title proves that the earlier print did not ask for a save location.
    EXPECT_EQ(titles, QStringList{QStringLiteral("Enregistrer le reçu PDF")});
    EXPECT_EQ(names, QStringList{"recu_7.pdf"});
    EXPECT_TRUE(QFile::exists(*savePath));
    EXPECT_EQ(message(), QStringLiteral("Reçu PDF enregistré."));

    viewer = false;
    d->findChild<QPushButton*>("brouillardPrint")->click();
    ASSERT_TRUE(waitUntil([&] { return !d->isPrinting(); }));
    EXPECT_EQ(message(),
              QStringLiteral("Impossible d’ouvrir le reçu : Exception: Aucune application PDF n’a pu ouvrir le reçu."));
}
#endif

}  // namespace
}  // namespace veltra::test
