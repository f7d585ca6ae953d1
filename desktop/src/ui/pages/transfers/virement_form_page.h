/*
 * Declares a page that gathers the fields of a transfer and submits them from a coroutine, and a
 * frame that passes drag and drop on to its owner through two callbacks. Whatever the user may not
 * have given yet is held as an optional, so a missing account or document differs from an empty
 * one. The public getters expose the state without letting a caller change it.
 */
#pragma once
// The transfer form: source and destination accounts, amount, and an optional order document
// ("Document ODV", JPG, PNG or PDF up to 5 MiB) with its bearer.
#include "models/json.h"
#include "providers/container.h"
#include "ui/controls/icons.h"
#include "ui/theme/app_theme.h"
#include "ui/router/route_table.h"

#include <QByteArray>
#include <QCoroTask>
#include <QFrame>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace veltra {

class CompteSearchField;
class Spinner;

// The region that takes a dropped document: reports a drag entering, leaving, and the drop.
class OdvDropZone : public QFrame {
public:
    explicit OdvDropZone(QWidget* parent = nullptr);
    // Both callbacks are empty until the owner assigns them, and calling an empty std::function
    // throws std::bad_function_call.
    std::function<void(bool over)> onDragOver;
    std::function<void(const QStringList& paths)> onDrop;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

class VirementFormPage : public QWidget {
    Q_OBJECT
public:
    // 5 * 1024 * 1024 is 5,242,880 bytes, which still fits the int arithmetic done before the
    // widening to qint64.
    static constexpr qint64 kMaxOdvBytes = 5 * 1024 * 1024;
    static const QStringList kOdvExtensions;

    VirementFormPage(Container& container, const RouteParams& params, QWidget* parent = nullptr);

    std::optional<QString> bannerText() const { return _error; }
    std::optional<QString> odvFileName() const { return _odvFileName; }
    bool isSubmitting() const { return _submitting; }
    bool isDragging() const { return _dragging; }

private:
    void _pickOdv();
    void _handleOdvDrop(const QStringList& paths);
    // The bytes are optional while the name is not, so a name can come without its content.
    void _setOdvFile(const QString& fileName, const std::optional<QByteArray>& bytes);
    void _clearOdv();
    QCoro::Task<> _onSubmit();
    bool _validateFields();
    void _buildInfoCard(QFrame* card, const std::optional<Json>& compte, const QStringList& hint, IconId icon,
                        const QString& title);
    QWidget* _infoRow(IconId icon, const QString& label, const QString& value, std::optional<Tone> valueTone = std::nullopt);
    void _render();

    // Held by reference, so the container must outlive the page.
    Container& _container;
    std::optional<Json> _compteSource;
    std::optional<Json> _compteDest;
    std::optional<QString> _odvFileName;
    std::optional<QByteArray> _odvBytes;
    std::optional<QString> _error;
    bool _submitting = false;
    bool _dragging = false;

    // These pointers have no initial value: the constructor has to set them before a render or a
    // handler reads them.
    QLabel* _banner;
    QWidget* _bannerBox;
    CompteSearchField* _sourceField;
    CompteSearchField* _destField;
    QLineEdit* _montant;
    QLabel* _montantError;
    QLineEdit* _porteur;
    QLabel* _porteurError;
    OdvDropZone* _dropZone;
    QStackedWidget* _dropContent;
    QLabel* _odvName;
    QPushButton* _cancel;
    QPushButton* _submit;
    Spinner* _submitSpinner;
    QFrame* _sourceCard;
    QFrame* _destCard;
};

}  // namespace veltra
