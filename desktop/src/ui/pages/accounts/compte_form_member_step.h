#pragma once
// Step 2 of the account-opening form: the member status (or, for a company, the signatory and the
// role of the other persons), the persons of the account and the optional contact person. The page
// drives its widgets.
#include "ui/controls/person_search_field.h"

#include <QWidget>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

namespace veltra {

class CompteMemberStep : public QWidget {
    Q_OBJECT
public:
    CompteMemberStep(PersonSearchField::Search signataireSearch, PersonSearchField::Search memberSearch,
                     QWidget* parent = nullptr);

    // A company: its signatory and the role of the other persons.
    QWidget* entrepriseRow;
    PersonSearchField* signataireSearch;
    QFrame* signataireCard;
    QLabel* signataireCardName;
    QLabel* signataireCardCode;
    QToolButton* signataireChange;
    QComboBox* autresAdherents;
    QLabel* autresError;
    // A private person: the member status.
    QWidget* individuRow;
    QComboBox* statut;
    QLabel* statutError;
    // The persons of the account (agents or group members).
    QWidget* memberSelector;
    QLabel* memberHeading;
    QVBoxLayout* personCards;
    PersonSearchField* memberSearch;
    // The contact person.
    QComboBox* pacCivilite;
    QComboBox* pacSexe;
    QLineEdit* pacNom;
    QLineEdit* pacPrenoms;
    QLineEdit* pacDateNais;
    QAction* pacDateNaisPick;
    QLineEdit* pacLieuNais;
    QLineEdit* pacAdresse;
    QLineEdit* pacContact;
    QComboBox* pacLien;

private:
    QWidget* _buildSignataireSelector(PersonSearchField::Search search, QWidget* parent);
    QWidget* _buildMemberSelector(PersonSearchField::Search search, QWidget* parent);
    QWidget* _buildContactPersonSection(QWidget* parent);
};

}  // namespace veltra
