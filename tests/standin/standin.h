#pragma once
// The institution's server as a stand-in: one coherent data set (customers, accounts and their
// movements, the teller journal, desks, transfers, cheque books, credit products and requests, the
// vault, operators and permission groups) answered on a FakeServer in the shapes the program reads.
// Writes answer success and keep just enough state to stay coherent (a deposit adds its journal
// line and movement, a desk opens and closes, a decision moves a request on).
#include "models/json.h"
#include "support/fake_server.h"

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace veltra::standin {

struct Options {
    // The day the data turns around ("today" of the journal, the desks and the reports).
    QDate day = QDate(2025, 3, 14);
    // Every operator's password.
    QString password = QStringLiteral("veltra2025");
    // A pending withdrawal turns APPROVED after this many status polls, as if the holder confirmed
    // it on the phone; 0 keeps it pending until it is validated at the counter.
    int approveAfterPolls = 0;
    // The holders' secret code for a withdrawal validated at the counter.
    QString secretCode = QStringLiteral("1234");
};

// An operator who can sign in, with what the pictures and the usage text say about them.
struct Operator {
    QString login;
    QString role;  // in French, for the usage text
    Json record;   // the operator as the server sends it
    QStringList abilities;
};

// Records of the data set that pages are shown with.
struct KnownIds {
    QString cashier, cashier2, admin, creditOfficer, operations, manager;
    qint64 client = 0;    // a customer with several accounts and documents
    QString busyAccount;  // an account with pages of movements (CO100401)
    QString savingsAccount;
    qint64 entreprise = 0;
    qint64 pendingVirement = 0;  // waiting for a decision, with an order document
    qint64 validatedVirement = 0;
    qint64 rejectedVirement = 0;
    qint64 chequier = 0;   // a cheque book with used, rejected and cancelled cheques
    QString chequeToCash;  // an issued cheque, still cashable
    QString creditProduct;
    qint64 demandeEnAttente = 0;  // a pending request midway through the workflow
    qint64 demandeApprouvee = 0;
    qint64 demandeEntrepreneur = 0;
    qint64 coffreMouvement = 0;
    QDate emptyDay;  // a day without journal lines (a Sunday)
    QDate busyDay;   // a day with pages of journal lines (month-end fees)
};

class Standin {
public:
    Standin(test::FakeServer& server, Options options = {});
    ~Standin();
    Standin(const Standin&) = delete;
    Standin& operator=(const Standin&) = delete;

    const Options& options() const;
    const QList<Operator>& operators() const;
    const KnownIds& ids() const;

    // While set, every request of `path` (any method) answers 500, for pages' error states.
    void setFailing(const QString& path, bool failing = true);
    // Whether the stand-in answers this method and path (unknown ones get the fake server's 404).
    bool answers(const QByteArray& method, const QString& path) const;

    // The data as served now (customers, accounts, journal lines...), for tests.
    const Json& clients() const;
    const Json& comptes() const;
    const Json& brouillards() const;
    // The movements of an account, latest first.
    Json mouvements(const QString& codeCompte) const;

private:
    struct State;
    std::unique_ptr<State> _s;
};

}  // namespace veltra::standin
