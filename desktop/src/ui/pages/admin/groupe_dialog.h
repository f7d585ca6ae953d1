#pragma once
// The editor of a permission group: code, description and the granted keys, by category, or
// total access. It closes with the map to save, or with nothing when cancelled.
#include "models/json.h"

#include <QDialog>
#include <QHash>
#include <QStringList>

#include <optional>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace veltra::admin {

class GroupeDialog : public QDialog {
    Q_OBJECT
public:
    // No group: a new one.
    explicit GroupeDialog(std::optional<Json> groupe, QWidget* parent = nullptr);

    // The map to save ({CodeGroupe, AttributGroupe, abilities}), none unless submitted.
    const std::optional<Json>& result() const { return _result; }
    // The granted keys in their order, and the total-access flag.
    const QStringList& granted() const { return _granted; }
    bool totalAccess() const { return _totalAccess; }

private:
    void _submit();
    void _grantAll();
    void _revokeAll();
    void _setTotalAccess(bool on);
    void _toggleCategory(int index);
    void _toggleKey(const QString& key, bool on);
    void _sync();

    std::optional<Json> _groupe;
    QStringList _granted;  // insertion order, no repeats
    bool _totalAccess = false;
    std::optional<Json> _result;

    QLineEdit* _code;
    QLineEdit* _description;
    QLabel* _codeError;
    QLabel* _descriptionError;
    QAbstractButton* _totalSwitch;
    QWidget* _lines;
    QLabel* _totalNotice;
    QList<QCheckBox*> _categoryBoxes;
    QHash<QString, QCheckBox*> _keyBoxes;
};

}  // namespace veltra::admin
