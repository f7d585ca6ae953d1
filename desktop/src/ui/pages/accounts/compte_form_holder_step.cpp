/*
 * Builds the widgets of the first step and leaves their behaviour to the page: no signal is
 * connected here. CompteFormPage listens to the two lists and the change button, and its _render
 * shows the spinner or the lists, the search or the chosen person's card, and the note for a
 * company. The widgets are made once and kept, and the page fills, shows and hides them through
 * the public pointers.
 */
#include "ui/pages/accounts/compte_form_holder_step.h"

#include "ui/controls/labels.h"
#include "ui/controls/spinner.h"
#include "ui/pages/accounts/compte_form_parts.h"
#include "ui/theme/app_theme.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace veltra {

CompteHolderStep::CompteHolderStep(PersonSearchField::Search search, QWidget* parent) : QWidget(parent) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    listsSpinner = new Spinner(this, 28, AppTheme::theme.colors.primary);
    listsSpinner->setObjectName(QStringLiteral("compteFormListsSpinner"));
    l->addWidget(listsSpinner, 0, Qt::AlignLeft);
    dropdowns = new QWidget(this);
    auto* row = new QHBoxLayout(dropdowns);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    auto* produitColumn = new QVBoxLayout;
    produitColumn->addWidget(formFieldLabel(QStringLiteral("Produit *"), dropdowns));
    produit = formCombo(QStringLiteral("compteFormProduit"), dropdowns);
    // This entry carries no item data, unlike the products that _loadProduits appends after it
    // with their codes. While it is selected, the page's check of the first step reports the
    // product as missing.
    produit->addItem(QStringLiteral("-- Selectionner --"));
    produitColumn->addWidget(produit);
    produitError = makeFieldErrorLabel(QStringLiteral("compteFormProduitError"), dropdowns);
    produitColumn->addWidget(produitError);
    produitColumn->addStretch();
    auto* typeColumn = new QVBoxLayout;
    typeColumn->addWidget(formFieldLabel(QStringLiteral("Type de client *"), dropdowns));
    type = formCombo(QStringLiteral("compteFormTypeClient"), dropdowns);
    type->addItem(QStringLiteral("-- Selectionner --"));
    // The first string is what the user reads, the second the code that the page compares and
    // sends: choosing "Particulier" makes _typeClient "INDIVIDUEL".
    type->addItem(QStringLiteral("Particulier"), QStringLiteral("INDIVIDUEL"));
    type->addItem(QStringLiteral("Entreprise"), QStringLiteral("ENTREPRISE"));
    typeColumn->addWidget(type);
    typeError = makeFieldErrorLabel(QStringLiteral("compteFormTypeClientError"), dropdowns);
    typeColumn->addWidget(typeError);
    typeColumn->addStretch();
    row->addLayout(produitColumn, 1);
    row->addLayout(typeColumn, 1);
    l->addWidget(dropdowns);

    // The holder: a search, then the chosen person's card.
    ownerSelector = new QWidget(this);
    auto* selector = new QVBoxLayout(ownerSelector);
    selector->setContentsMargins(0, 0, 0, 0);
    selector->setSpacing(6);
    PersonSearchField::Options options;
    options.namePrefix = QStringLiteral("compteFormOwner");
    options.label = QStringLiteral("Client titulaire *");
    options.placeholder = QStringLiteral("Rechercher par nom, raison sociale ou GSM…");
    options.failureText = QStringLiteral("Impossible de rechercher le titulaire.");
    options.noneText = QStringLiteral("Aucun titulaire trouvé.");
    options.listMaxHeight = 240;
    ownerSearch = new PersonSearchField(options, std::move(search), ownerSelector);
    selector->addWidget(ownerSearch);
    ownerChange = new QToolButton;
    ownerChange->setObjectName(QStringLiteral("compteFormOwnerChange"));
    ownerChange->setToolTip(QStringLiteral("Changer le titulaire"));
    // The card starts with empty texts. _render writes the name and client number once a holder is
    // chosen, and shows either this card or the search field.
    ownerCard = makePersonCard(QString(), QString(), ownerChange, ownerSelector);
    ownerCard->setObjectName(QStringLiteral("compteFormOwnerCard"));
    // Both labels are looked up by the object names used inside the card. findChild returns null
    // for an unknown name, so renaming them there would leave null pointers that _render
    // dereferences.
    ownerCardName = ownerCard->findChild<QLabel*>(QStringLiteral("personCardName"));
    ownerCardCode = ownerCard->findChild<QLabel*>(QStringLiteral("personCardCode"));
    selector->addWidget(ownerCard);
    l->addWidget(ownerSelector);

    entrepriseNote = makeLabel(QStringLiteral("Le signataire et les autres personnes seront choisis à l’étape Adhérent."), this,
                               {.tone = Tone::caption});
    entrepriseNote->setObjectName(QStringLiteral("compteFormEntrepriseNote"));
    entrepriseNote->setWordWrap(true);
    l->addWidget(entrepriseNote);
    l->addStretch();
}

}  // namespace veltra
