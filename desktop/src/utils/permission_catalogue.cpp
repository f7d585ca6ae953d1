/*
 * Keeps the permissions in one constant table and serves it as keys grouped by category, as key
 * and label pairs, as a plain list of keys and as a label lookup. Each view is built from the
 * table at its first use and then kept for the rest of the process, so a line added to the table
 * reaches all of them. The lists follow the order of the table.
 */
#include "utils/permission_catalogue.h"

#include <QHash>

namespace veltra {
namespace {

// Plain pointers to literals let the table be a compile-time constant. The accented texts are read
// back as UTF-8, so the literals must be encoded that way.
struct Entry {
    const char* category;
    const char* key;
    const char* label;
};

// One line per key: category, key, label.
constexpr Entry kEntries[] = {
    {"Clients", "clients:view", "Consulter les clients"},
    {"Clients", "clients:create", "Créer un client"},
    {"Clients", "clients:update", "Modifier un client"},
    {"Clients", "clients:delete", "Supprimer un client"},
    {"Comptes", "comptes:view", "Consulter les comptes"},
    {"Comptes", "comptes:create", "Ouvrir un compte"},
    {"Comptes", "comptes:update", "Modifier un compte"},
    {"Comptes", "comptes:close", "Fermer un compte"},
    {"Transactions", "transactions:deposit", "Effectuer un dépôt"},
    {"Transactions", "transactions:withdraw", "Effectuer un retrait"},
    {"Virements", "virements:view", "Consulter les virements"},
    {"Virements", "virements:create", "Soumettre un virement"},
    {"Virements", "virements:approve", "Approuver un virement"},
    {"Virements", "virements:reject", "Rejeter un virement"},
    {"Crédits", "credits:view", "Consulter les crédits"},
    {"Crédits", "credits:create", "Créer un dossier crédit"},
    {"Crédits", "credits:update", "Valider / modifier un crédit"},
    {"Guichet", "guichets:open", "Ouvrir le guichet"},
    {"Guichet", "guichets:close", "Fermer le guichet"},
    {"Guichet", "guichets:view", "Consulter la situation caisse"},
    {"Coffre / Trésorerie", "coffre:view", "Consulter le coffre"},
    {"Coffre / Trésorerie", "coffre:mouvement", "Effectuer un mouvement coffre"},
    {"Transferts", "transferts:view", "Consulter les transferts"},
    {"Transferts", "transferts:create", "Créer un transfert"},
    {"Transferts", "transferts:validate", "Valider un transfert"},
    {"Chèques", "cheques:view", "Consulter les chèques"},
    {"Chèques", "cheques:create", "Créer ou encaisser un chèque"},
    {"Chèques", "cheques:update", "Modifier le statut d\u2019un chèque"},
    {"Banques", "banques:view", "Consulter les banques"},
    {"Banques", "banques:mouvement", "Effectuer un mouvement bancaire"},
    {"Rapports", "reports:view", "Consulter les rapports"},
    {"Rapports", "reports:export", "Exporter les rapports"},
    {"Administration", "admin:operateurs", "Gérer les opérateurs"},
    {"Administration", "admin:groupes", "Gérer les rôles et permissions"},
    {"Administration", "admin:settings", "Paramètres système"},
};

}  // namespace

const QList<PermissionCategory>& permissionCategories() {
    // Initialising a local static is thread-safe, and the list is const afterwards, so the
    // returned reference stays valid while the program runs.
    static const QList<PermissionCategory> categories = [] {
        QList<PermissionCategory> list;
        for (const Entry& e : kEntries) {
            const QString name = QString::fromUtf8(e.category);
            // Only the last group is compared, so the lines of one category must stay together: a
            // "Clients" line placed after "Comptes" would open a second "Clients" group. The empty
            // test comes first because back() needs an element.
            if (list.isEmpty() || list.back().name != name) list.push_back({name, {}});
            list.back().keys << QString::fromUtf8(e.key);
        }
        return list;
    }();
    return categories;
}

const QList<std::pair<QString, QString>>& permissionLabels() {
    static const QList<std::pair<QString, QString>> labels = [] {
        QList<std::pair<QString, QString>> list;
        for (const Entry& e : kEntries) list.push_back({QString::fromUtf8(e.key), QString::fromUtf8(e.label)});
        return list;
    }();
    return labels;
}

const QStringList& permissionKeys() {
    static const QStringList keys = [] {
        QStringList list;
        for (const Entry& e : kEntries) list << QString::fromUtf8(e.key);
        return list;
    }();
    return keys;
}

QString permissionLabel(const QString& key) {
    static const QHash<QString, QString> byKey = [] {
        QHash<QString, QString> map;
        // Built from permissionLabels, whose own static is filled on the way if needed. Were a key
        // listed twice, the later label would win here, while the lists would show both.
        for (const auto& [k, label] : permissionLabels()) map.insert(k, label);
        return map;
    }();
    // An unknown key serves as its own label: "clients:view" gives "Consulter les clients", but a
    // key absent from the table comes back unchanged, so the caller still has something to show.
    return byKey.value(key, key);
}

}  // namespace veltra
