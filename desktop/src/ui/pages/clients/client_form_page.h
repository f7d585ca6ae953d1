/*
 * Holds the state and the widgets of one customer form. Chosen values sit in optionals, where
 * empty means that nothing is chosen, while text inputs, combos and error labels are found through
 * hashes by string key. The villes, the communes and the customer load in separate coroutines,
 * each with its own loading state that the public getters expose. The payload is built by a const
 * method, so reading it leaves the form unchanged.
 */
#pragma once
// Creation ("/clients/new") and change ("/clients/:id/edit") of a customer, with the optional
// photo of the national identity card uploaded after a creation.
#include "models/client.h"
#include "models/reference/commune.h"
#include "models/reference/ville.h"
#include "providers/container.h"
#include "ui/controls/page_loader.h"
#include "ui/controls/system_dialogs.h"
#include "ui/router/route_table.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QWidget>

#include <optional>

class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace veltra {

class Spinner;
class StateView;

class ClientFormPage : public QWidget {
    Q_OBJECT
public:
    // Gives 5,242,880 bytes. The product is computed as int before it is widened to qint64, so a
    // limit of 2 GiB or more would need a qint64 operand.
    static constexpr qint64 kMaxPhotoBytes = 5 * 1024 * 1024;

    ClientFormPage(Container& container, const RouteParams& params, QWidget* parent = nullptr);
    ~ClientFormPage() override;

    static QString _capitalizeFirstLetter(const QString& text);
    static QString _formatLocationName(const QString& name);

    // The 23-key map that a save sends, from the current state.
    Json _buildPayload() const;
    bool _isAbidjanSelected() const;
    QList<Commune> _communesForSelectedVille() const;

    bool isSaving() const { return _isSaving; }
    bool isLoadingClient() const { return _loader.isLoading(); }
    bool isLoadingVilles() const { return _isLoadingVilles; }
    bool isLoadingCommunes() const { return _isLoadingCommunes; }
    std::optional<QString> codeVille() const { return _codeVille; }
    std::optional<qint64> codeCommune() const { return _codeCommune; }
    std::optional<qint64> createdCode() const { return _createdClientCode; }
    // Returns a reference to the member, so a caller that must keep the photo beyond the page's
    // life, or past a change of it, has to copy it.
    const std::optional<PickedFile>& photo() const { return _photo; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<> _loadVilles();
    QCoro::Task<> _loadCommunes();
    QCoro::Task<> _loadClient();
    void _populateFields(const Client& client);
    QCoro::Task<> _pickDate();
    void _pickIdentityDocument();
    QCoro::Task<> _onSubmit();
    // Takes the code as an argument because the card is sent for a customer that already exists.
    QCoro::Task<> _uploadIdentityDocument(qint64 codeClient);
    bool _validate();
    void _leave();
    void _render();
    void _renderLists();

    QLineEdit* _addText(QGridLayout* grid, int row, int column, const QString& key, const QString& label);
    QComboBox* _addCombo(QGridLayout* grid, int row, int column, const QString& key, const QString& label);
    QLabel* _errorLabel(const QString& key);
    QString _text(const QString& key) const;
    std::optional<QString> _optionalText(const QString& key) const;

    // Held by reference, so the container has to outlive the page and any coroutine still using
    // it.
    Container& _container;
    // Optional because the creation route carries no id.
    std::optional<qint64> _id;

    QList<Ville> _villes;
    QList<Commune> _communes;
    // True from construction, so both lists count as loading even before a request has started.
    bool _isLoadingVilles = true;
    bool _isLoadingCommunes = true;
    bool _isSaving = false;
    std::optional<QString> _error;

    std::optional<QString> _sexe;
    std::optional<QString> _civilite;
    std::optional<QString> _codeVille;
    std::optional<qint64> _codeCommune;
    std::optional<QString> _situationMatri;
    std::optional<QString> _codePieceId;

    std::optional<PickedFile> _photo;
    std::optional<qint64> _createdClientCode;

    // QHash::value gives a null pointer for an unknown key, so a key has to be registered here
    // before its input is read through it.
    QHash<QString, QLineEdit*> _fields;
    QHash<QString, QComboBox*> _combos;
    QHash<QString, QLabel*> _errors;
    // Members are initialised in order of declaration, so a loader built from this pointer needs
    // it declared first.
    StateView* _state;
    // The customer being changed; a failure leaves the fields under the red card.
    PageLoader _loader;
    QFrame* _errorCard;
    QLabel* _errorLabelText;
    QWidget* _precisionBox;
    QWidget* _communeBox;
    QWidget* _photoBox;
    QPushButton* _photoButton;
    QPushButton* _photoRemove;
    Spinner* _villeSpinner;
    Spinner* _communeSpinner;
    QPushButton* _cancel;
    QPushButton* _submit;
    Spinner* _submitSpinner;
};

}  // namespace veltra
