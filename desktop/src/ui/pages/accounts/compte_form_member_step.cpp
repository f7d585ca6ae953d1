/*
 * Builds the second step with the widgets for both kinds of client, a row for a company and a row
 * for a private person, followed by the member search and the contact person. The page decides in
 * _render which of them are visible, from the client type and the chosen role. The constructor
 * calls the three _build helpers, which also set the public pointers, so each helper has to run
 * before the page uses the widgets. The two search functions come from the page and are moved into
 * their fields.
 */
#include "ui/pages/accounts/compte_form_member_step.h"

#include "ui/controls/icons.h"
#include "ui/controls/labels.h"
#include "ui/pages/accounts/compte_form_parts.h"
#include "ui/theme/app_theme.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace veltra {

CompteMemberStep::CompteMemberStep(PersonSearchField::Search signataire, PersonSearchField::Search member, QWidget* parent)
    : QWidget(parent) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(16);
    entrepriseRow = new QWidget(this);
    auto* row = new QHBoxLayout(entrepriseRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    // The helper sets the signataire pointers as a side effect of building the column, so dropping
    // this call would leave them uninitialised.
    row->addWidget(_buildSignataireSelector(std::move(signataire), entrepriseRow), 1);
    auto* autres = new QVBoxLayout;
    autres->addWidget(formFieldLabel(QStringLiteral("Autres adhérents *"), entrepriseRow));
    auto* hint = new QLabel(QStringLiteral("Choisissez leur rôle."), entrepriseRow);
    hint->setProperty("helpText", true);
    autres->addWidget(hint);
    autresAdherents = formCombo(QStringLiteral("compteFormAutresAdherents"), entrepriseRow);
    autresAdherents->addItem(QStringLiteral("Mandataire"), QStringLiteral("Mandataire"));
    // The stored role is "Membre", not the longer text shown. The page compares this exact value
    // to decide whether persons can be picked and which heading they get.
    autresAdherents->addItem(QStringLiteral("Membre du groupe"), QStringLiteral("Membre"));
    // Adding the first item to an empty combo box selects it. Going back to -1 makes the user
    // choose a role, and the page's check reports a missing one. The page connects to this box
    // after the step is built, so its handler does not run here.
    autresAdherents->setCurrentIndex(-1);
    autres->addWidget(autresAdherents);
    autresError = makeFieldErrorLabel(QStringLiteral("compteFormAutresAdherentsError"), entrepriseRow);
    autres->addWidget(autresError);
    autres->addStretch();
    row->addLayout(autres, 1);
    l->addWidget(entrepriseRow);

    individuRow = new QWidget(this);
    auto* individu = new QVBoxLayout(individuRow);
    individu->setContentsMargins(0, 0, 0, 0);
    individu->addWidget(formFieldLabel(QStringLiteral("Statut de l’adhérent *"), individuRow));
    // Uses the same role values as the company's list plus "Signataire". Both lists feed the
    // page's single _typeOperateur, so a value must mean the same in each.
    statut = formCombo(QStringLiteral("compteFormStatut"), individuRow);
    statut->addItem(QStringLiteral("Signataire"), QStringLiteral("Signataire"));
    statut->addItem(QStringLiteral("Mandataire"), QStringLiteral("Mandataire"));
    statut->addItem(QStringLiteral("Membre du groupe"), QStringLiteral("Membre"));
    statut->setCurrentIndex(-1);
    individu->addWidget(statut, 0, Qt::AlignLeft);
    statutError = makeFieldErrorLabel(QStringLiteral("compteFormStatutError"), individuRow);
    individu->addWidget(statutError);
    l->addWidget(individuRow);

    memberSelector = _buildMemberSelector(std::move(member), this);
    l->addWidget(memberSelector);
    l->addWidget(_buildContactPersonSection(this));
    l->addStretch();
}

// Creates the search and the card one above the other in the same column. _render shows the search
// while no signatory is chosen and the card afterwards, so the two are not visible together.
QWidget* CompteMemberStep::_buildSignataireSelector(PersonSearchField::Search search, QWidget* parent) {
    auto* selector = new QWidget(parent);
    auto* l = new QVBoxLayout(selector);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    l->addWidget(makeLabel(QStringLiteral("Signataire *"), selector, {.emphasis = "bold"}));
    PersonSearchField::Options options;
    options.namePrefix = QStringLiteral("compteFormSignataire");
    options.label = QStringLiteral("Rechercher un client signataire *");
    options.placeholder = QStringLiteral("Nom, prénom ou téléphone");
    options.failureText = QStringLiteral("Impossible de rechercher le titulaire.");
    signataireSearch = new PersonSearchField(options, std::move(search), selector);
    l->addWidget(signataireSearch);
    signataireChange = new QToolButton;
    signataireChange->setObjectName(QStringLiteral("compteFormSignataireChange"));
    signataireChange->setToolTip(QStringLiteral("Changer le signataire"));
    signataireCard = makePersonCard(QString(), QString(), signataireChange, selector);
    signataireCard->setObjectName(QStringLiteral("compteFormSignataireCard"));
    // The card's labels are reached by object name. They have to exist under these names, because
    // _render writes to them without a null check when a signatory is set.
    signataireCardName = signataireCard->findChild<QLabel*>(QStringLiteral("personCardName"));
    signataireCardCode = signataireCard->findChild<QLabel*>(QStringLiteral("personCardCode"));
    l->addWidget(signataireCard);
    l->addStretch();
    return selector;
}

QWidget* CompteMemberStep::_buildMemberSelector(PersonSearchField::Search search, QWidget* parent) {
    auto* selector = new QWidget(parent);
    auto* l = new QVBoxLayout(selector);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    // The heading stays empty here because it depends on the role: _render writes the one for
    // group members or for agents, and sets the label of the search below in the same way.
    memberHeading = makeLabel(QString(), selector, {.emphasis = "bold"});
    memberHeading->setObjectName(QStringLiteral("compteFormMembersHeading"));
    l->addWidget(memberHeading);
    // This layout holds one card for each chosen person. The page's _renderPersons empties and
    // refills it on every render, so a widget added here by other code would not last.
    personCards = new QVBoxLayout;
    personCards->setSpacing(6);
    l->addLayout(personCards);
    PersonSearchField::Options options;
    options.namePrefix = QStringLiteral("compteFormMember");
    options.placeholder = QStringLiteral("Nom, prénom ou téléphone");
    memberSearch = new PersonSearchField(options, std::move(search), selector);
    l->addWidget(memberSearch);
    l->addWidget(makeLabel(QStringLiteral("Chaque personne doit déjà être enregistrée comme client."), selector,
                           {.size = "small", .tone = Tone::caption}));
    return selector;
}

QWidget* CompteMemberStep::_buildContactPersonSection(QWidget* parent) {
    auto* section = new QWidget(parent);
    auto* l = new QVBoxLayout(section);
    l->setContentsMargins(0, 8, 0, 0);
    l->addWidget(makeLabel(QStringLiteral("Personne à contacter (facultatif)"), section, {.title = "h5"}));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(6);
    int slot = 0;
    // Places the fields three to a line, each label in one grid row and its field in the row
    // below. The fifth field has slot 4: its label goes to row 2, column 1 and its field to row 3,
    // column 1. The order of the calls is therefore the order on screen.
    auto place = [&](const QString& label, QWidget* field) {
        const int row = (slot / 3) * 2;
        const int column = slot % 3;
        grid->addWidget(formFieldLabel(label, section), row, column);
        grid->addWidget(field, row + 1, column);
        ++slot;
    };
    pacCivilite = formCombo(QStringLiteral("compteFormPacCivilite"), section);
    // For the civility the shown text is also the stored value, while the list for the sex below
    // shows a word and stores a letter.
    for (const char* c : {"Monsieur", "Madame", "Mademoiselle"}) pacCivilite->addItem(QString::fromUtf8(c), QString::fromUtf8(c));
    pacCivilite->setCurrentIndex(-1);
    place(QStringLiteral("Civilité"), pacCivilite);
    pacSexe = formCombo(QStringLiteral("compteFormPacSexe"), section);
    pacSexe->addItem(QStringLiteral("Masculin"), QStringLiteral("M"));
    pacSexe->addItem(QStringLiteral("Féminin"), QStringLiteral("F"));
    pacSexe->setCurrentIndex(-1);
    place(QStringLiteral("Sexe"), pacSexe);
    pacNom = formLineEdit(QStringLiteral("compteFormPacNom"), section);
    place(QStringLiteral("Nom"), pacNom);
    pacPrenoms = formLineEdit(QStringLiteral("compteFormPacPrenoms"), section);
    place(QStringLiteral("Prénoms"), pacPrenoms);
    pacDateNais = formLineEdit(QStringLiteral("compteFormPacDateNais"), section);
    // The text is set by the page's date picker alone, which keeps it in the yyyy-MM-dd form that
    // the request sends unchanged. The page opens the picker from the calendar action or from a
    // click in the field.
    pacDateNais->setReadOnly(true);
    pacDateNaisPick =
        pacDateNais->addAction(icon(IconId::calendar, AppTheme::theme.colors.fieldLabel), QLineEdit::TrailingPosition);
    pacDateNaisPick->setObjectName(QStringLiteral("compteFormPacDateNaisPick"));
    place(QStringLiteral("Date de naissance"), pacDateNais);
    pacLieuNais = formLineEdit(QStringLiteral("compteFormPacLieuNais"), section);
    place(QStringLiteral("Lieu de naissance"), pacLieuNais);
    pacAdresse = formLineEdit(QStringLiteral("compteFormPacAdresse"), section);
    place(QStringLiteral("Adresse"), pacAdresse);
    pacContact = formLineEdit(QStringLiteral("compteFormPacContact"), section);
    pacContact->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    place(QStringLiteral("Téléphone"), pacContact);
    // Left empty here: the kinship links come from the server, and _loadProduits adds them when
    // the lists arrive.
    pacLien = formCombo(QStringLiteral("compteFormPacLien"), section);
    place(QStringLiteral("Lien avec le client"), pacLien);
    l->addLayout(grid);
    return section;
}

}  // namespace veltra
