/*
 * Builds the reports page as a tab widget whose tabs depend on who is signed in. The constructor
 * reads the operator and the ability list once, tests them with the static helpers and creates the
 * allowed tabs; a later change to either does not add or remove tabs on a page already open. Each
 * tab gets the container and works on its own from there.
 */
#include "ui/pages/reports/report_page.h"

#include "providers/session_providers.h"
#include "ui/controls/labels.h"
#include "ui/pages/reports/report_widgets.h"
#include "ui/router/page_registry.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTabWidget>
#include <QVBoxLayout>

namespace veltra {

bool ReportPage::_isCashier(const std::optional<Operateur>& operateur) {
    if (!operateur) return false;
    const QString group = operateur->CodeGroupe.value_or(QString()).trimmed().toUpper();
    if (group == QLatin1String("CAISSE") || group == QLatin1String("CAISSIER") || group == QLatin1String("CAISSIERE"))
        return true;
    // Lower-casing comes before the accent folding, so "Caissière principale" becomes "caissiere
    // principale" and matches, while "Caissier2" fails because the digit continues the word.
    QString title = operateur->FonctOperateur.value_or(QString()).trimmed().toLower();
    title.replace(QChar(u'è'), QLatin1Char('e')).replace(QChar(u'é'), QLatin1Char('e'));
    // \b of the basic Latin set: a letter, digit or underscore continues the word.
    static const QRegularExpression word(QStringLiteral("^(caisse|caissier|caissiere)([^A-Za-z0-9_]|$)"));
    return word.match(title).hasMatch();
}

// The match is exact and case-sensitive; the "*" entry alone is enough.
bool ReportPage::_canViewChequeReport(const QStringList& abilities) {
    return abilities.contains(QStringLiteral("*")) || abilities.contains(QStringLiteral("cheques:view"));
}

QString ReportPage::_cashierName(Container& container) {
    const std::optional<Operateur>& op = container.read(currentOperateurProvider);
    if (!op) return {};
    QStringList parts;
    // Blank parts are dropped, so a missing first name leaves no leading space before the last
    // name.
    for (const std::optional<QString>& p : {op->PrenOperateur, op->NomOperateur}) {
        if (!p) continue;
        const QString t = p->trimmed();
        if (!t.isEmpty()) parts << t;
    }
    const QString name = parts.join(u' ');
    return name.isEmpty() ? op->LoginOp : name;
}

ReportPage::ReportPage(Container& container, const RouteParams&, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ReportPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);
    layout->addWidget(makeLabel(QStringLiteral("Rapports"), this, {.title = "h1"}));
    _tabController = new QTabWidget(this);
    _tabController->setObjectName(QStringLiteral("reportTabs"));
    _tabController->setDocumentMode(true);
    layout->addWidget(_tabController, 1);

    const bool cashier = _isCashier(container.read(currentOperateurProvider));
    const bool cheques = _canViewChequeReport(container.read(currentAbilitiesProvider));
    _tabController->addTab(new ControleJournalierTab(container), QStringLiteral("Controle Journalier"));
    // Tabs are added conditionally, so an index does not identify a tab: Listing Recettes is at 2,
    // or at 1 for a cashier.
    if (!cashier) _tabController->addTab(new ControleGlobalTab(container), QStringLiteral("Controle Global"));
    _tabController->addTab(new ListingRecettesTab(container), QStringLiteral("Listing Recettes"));
    _tabController->addTab(new ReleveCompteTab(container), QStringLiteral("Releve de Compte"));
    if (cheques) _tabController->addTab(new MadRapportTab(container), QStringLiteral("Mises à Disposition"));
    _tabController->setCurrentIndex(0);
}

VELTRA_REGISTER_PAGE(ReportPage);

}  // namespace veltra
