#pragma once
// Issues a cheque book on an ordinary account, for a range of numbers proposed from the next free
// range.
#include "providers/container.h"
#include "ui/router/route_table.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class QPushButton;

namespace veltra {

class CompteSearchField;
class Spinner;
namespace cheque {
class TextField;
}

class ChequierFormPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxNumLength = 7;
    static constexpr qint64 kMaxRange = 200;

    ChequierFormPage(Container& container, const RouteParams& params, QWidget* parent = nullptr);

    // A cheque number's message, or none when it passes.
    static std::optional<QString> _validateNum(const std::optional<QString>& value);
    // The last number's message: its own rules, then the order and size of the range.
    static std::optional<QString> validateLastNum(const QString& first, const QString& last);

    bool isLoadingRange() const { return _loadingRange; }
    bool isSubmitting() const { return _submitting; }
    std::optional<QString> selectedCode() const { return _codeCompte; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<> _loadNextRange();
    QCoro::Task<> _submit();
    void _render();

    Container& _container;
    std::optional<QString> _codeCompte;
    bool _submitting = false;
    bool _loadingRange = true;

    CompteSearchField* _compte;
    cheque::TextField* _numDebut;
    cheque::TextField* _numFin;
    Spinner* _rangeSpinner;
    QPushButton* _submitButton;
    Spinner* _submitSpinner;
};

}  // namespace veltra
