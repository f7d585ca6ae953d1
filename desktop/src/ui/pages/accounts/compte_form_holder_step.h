#pragma once
// Step 1 of the account-opening form: the product, the client type and, for a private person, the
// holder found by a search. The page drives its widgets.
#include "ui/controls/person_search_field.h"

#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QToolButton;

namespace veltra {

class Spinner;

class CompteHolderStep : public QWidget {
    Q_OBJECT
public:
    CompteHolderStep(PersonSearchField::Search ownerSearch, QWidget* parent = nullptr);

    Spinner* listsSpinner;
    QWidget* dropdowns;
    QComboBox* produit;
    QLabel* produitError;
    QComboBox* type;
    QLabel* typeError;
    QWidget* ownerSelector;
    PersonSearchField* ownerSearch;
    QFrame* ownerCard;
    QLabel* ownerCardName;
    QLabel* ownerCardCode;
    QToolButton* ownerChange;
    QLabel* entrepriseNote;
};

}  // namespace veltra
