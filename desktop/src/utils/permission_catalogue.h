#pragma once
// The keys that a permission group can be granted, by category, with their French labels. The
// order of both lists is the order of display everywhere. "*" (every key) is not among them.
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace veltra {

struct PermissionCategory {
    QString name;
    QStringList keys;
};

// The 12 categories in display order, each with its keys in display order.
const QList<PermissionCategory>& permissionCategories();
// Every key with its label, in display order (35 entries).
const QList<std::pair<QString, QString>>& permissionLabels();
// Every key of the catalogue, in display order.
const QStringList& permissionKeys();
// The key's label; a key the catalogue does not list is its own label.
QString permissionLabel(const QString& key);

}  // namespace veltra
