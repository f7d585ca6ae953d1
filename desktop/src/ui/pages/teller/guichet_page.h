#pragma once
// The teller desk: restore of the operator's open desk, opening with a balance, the live situation
// and the closing against the server's computed physical cash.
#include "models/guichet.h"
#include "models/json.h"
#include "providers/container.h"
#include "ui/router/route_table.h"

#include <QCoroTask>
#include <QWidget>

#include <exception>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace veltra {

class Spinner;

class GuichetPage : public QWidget {
    Q_OBJECT
public:
    GuichetPage(Container& container, const RouteParams& params, QWidget* parent = nullptr);
    ~GuichetPage() override;

    // The computed cash as the read-only field shows it: two decimals, integer digits grouped by
    // three with spaces, ".00" dropped.
    static QString formatAmountInput(double value);
    // The page's own wording of a failure.
    static QString extractErrorMessage(const std::exception_ptr& error);

private:
    QCoro::Task<> _restoreGuichet();
    QCoro::Task<> _loadSituation(Guichet guichet);
    QCoro::Task<> _ouvrirGuichet();
    QCoro::Task<> _fermerGuichet(Guichet guichet);
    std::optional<QString> _validatePositiveNumber(const QString& text) const;
    std::optional<QString> _validateMontantVerse(const QString& text) const;
    std::optional<Guichet> _desk() const;
    void _setDesk(std::optional<Guichet> desk);
    void _clearClosingFields();
    void _render();

    Container& _container;

    bool _isSubmitting = false;
    bool _isRestoring = true;
    bool _isLoadingSituation = false;
    bool _restoreFailed = false;
    std::optional<Json> _situation;
    std::optional<QString> _situationError;
    // The computed cash as the server sent it, and the text the read-only field got from it.
    std::optional<double> _soldePhysique;
    QString _soldePhysiqueText;

    QStackedWidget* _stack;
    QLabel* _subtitle;
    QWidget* _failureCard;
    QWidget* _openingCard;
    QLineEdit* _soldeOuverture;
    QLabel* _soldeOuvertureError;
    QPushButton* _ouvrirButton;
    QWidget* _openSection;
    QWidget* _situationErrorCard;
    QLabel* _situationErrorText;
    QLabel* _deskTitle;
    QLabel* _deskOperateur;
    QLabel* _deskDate;
    QLabel* _deskSolde;
    QWidget* _situationCard;
    QLabel* _tileDepots;
    QLabel* _tileRetraits;
    QLabel* _tileSolde;
    QLabel* _tileOperations;
    QLineEdit* _soldePhysiqueField;
    QLabel* _soldePhysiqueError;
    QLineEdit* _montantVerse;
    QLabel* _montantVerseError;
    QPushButton* _fermerButton;
    Spinner* _ouvrirSpinner;
    Spinner* _fermerSpinner;
};

}  // namespace veltra
