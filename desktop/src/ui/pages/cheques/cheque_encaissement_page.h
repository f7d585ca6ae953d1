#pragma once
// Pays out an issued cheque: looked up on the server by its number, cashed after confirmation.
#include "models/cheque.h"
#include "providers/container.h"
#include "ui/controls/amount_input.h"
#include "ui/router/route_table.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class QFrame;
class QLabel;
class QPushButton;

namespace veltra {

class Spinner;
namespace cheque {
class TextField;
}

class ChequeEncaissementPage : public QWidget {
    Q_OBJECT
public:
    ChequeEncaissementPage(Container& container, const RouteParams& params, QWidget* parent = nullptr);

    // The amount field's formatting of an edit: French grouping of the integer digits, the typed
    // separator and the decimals kept; an edit that leaves two separators is refused.
    static TextEditingValue _amountFormatter(const TextEditingValue& oldValue, const TextEditingValue& newValue);
    // The amount text ready to be read as a number: no spaces, "," as ".".
    static QString _amountForParsing(const QString& text);

    bool isSearching() const { return _searching; }
    bool isSubmitting() const { return _submitting; }
    const std::optional<Cheque>& cheque() const { return _cheque; }
    std::optional<QString> lookupError() const { return _lookupError; }

private:
    QCoro::Task<> _rechercherCheque();
    void _submit();
    QCoro::Task<> _askEncaissement(QString num, QString amountText);
    QCoro::Task<> _encaisser(QString num);
    bool _validate();
    void _forgetLookup();
    void _render();

    Container& _container;
    bool _submitting = false;
    bool _searching = false;
    std::optional<Cheque> _cheque;
    std::optional<QString> _titulaire;
    std::optional<QString> _codeCompte;
    std::optional<QString> _lookupError;
    int _numberEdits = 0;

    cheque::TextField* _num;
    cheque::TextField* _montant;
    cheque::TextField* _libelle;
    cheque::TextField* _beneficiaire;
    cheque::TextField* _observation;
    QPushButton* _searchButton;
    Spinner* _searchSpinner;
    QLabel* _lookupErrorLabel;
    QFrame* _chequeCard;
    QLabel* _chequeIcon;
    QLabel* _chequeTitle;
    QLabel* _chequeSubtitle;
    QPushButton* _submitButton;
    Spinner* _submitSpinner;
};

}  // namespace veltra
