/*
 * Decides what an operator may do from two inputs: the list of granted keys and the operator
 * record, whose group code and job title are folded before they are compared. The folding feeds
 * the cashier test, the cashier test feeds the vault test, and the menu test combines both with
 * the plain key lookup. Nothing is kept between calls except constant tables built on first use.
 */
#include "utils/permissions.h"

#include <QRegularExpression>

namespace veltra {

bool hasPermission(const QStringList& abilities, const QString& key) {
    return abilities.contains(QLatin1String(kAllAbilities)) || abilities.contains(key);
}

QString foldGroupCode(const std::optional<QString>& code) {
    QString s = code.value_or(QString()).trimmed().toUpper();
    // Upper-casing comes first, so these two replacements cover both cases: " Gérant " becomes
    // "GERANT".
    s.replace(QChar(0x00C8), QLatin1Char('E'));  // È
    s.replace(QChar(0x00C9), QLatin1Char('E'));  // É
    return s;
}

QString foldJobTitle(const std::optional<QString>& title) {
    QString s = title.value_or(QString()).trimmed().toLower();
    s.replace(QChar(0x00E8), QLatin1Char('e'));  // è
    s.replace(QChar(0x00E9), QLatin1Char('e'));  // é
    return s;
}

bool isCashierOperator(const std::optional<Operateur>& operateur) {
    if (!operateur) return false;
    const QString code = foldGroupCode(operateur->CodeGroupe);
    // Both prefixes are needed, because "CAISSIER" does not begin with "CAISSE".
    if (code.startsWith(QLatin1String("CAISSE")) || code.startsWith(QLatin1String("CAISSIER"))) return true;
    // The boundary is ASCII-only: a following accented letter still ends the word.
    static const QRegularExpression title(QStringLiteral("^(caisse|caissier|caissiere)(?![A-Za-z0-9_])"));
    // "Caissière principale" matches after folding; "caissiers" does not, since a letter follows
    // the word.
    return title.match(foldJobTitle(operateur->FonctOperateur)).hasMatch();
}

bool canAccessCoffre(const QStringList& abilities, const std::optional<Operateur>& operateur) {
    // A missing operator is refused even when the keys hold "*".
    if (!operateur || isCashierOperator(operateur)) return false;
    static const QStringList management{"ADMIN", "ADMINISTRATEUR", "GERANT"};
    static const QStringList operations{"OPERATION",        "OPERATIONS", "OPS", "RESPONSABLE_OPERATIONS",
                                        "RESPO_OPERATIONS", "RESP_OPS"};
    const QString code = foldGroupCode(operateur->CodeGroupe);
    const bool vaultRole = management.contains(code) || operations.contains(code) ||
                           foldJobTitle(operateur->FonctOperateur).contains(QLatin1String("operation"));
    return vaultRole && (abilities.contains(QLatin1String(kAllAbilities)) || abilities.contains(QLatin1String("coffre:view")));
}

bool menuHasAbility(const QString& key, const QStringList& abilities, const std::optional<Operateur>& operateur) {
    if (key == QLatin1String("coffre:view") && !canAccessCoffre(abilities, operateur)) return false;
    // Without an operator the cashier test is false, so the keys alone decide here.
    if (key == QLatin1String("cheques:view") && isCashierOperator(operateur)) return false;
    // Holding just "guichets:open" is enough, even without "guichets:view" itself.
    if (key == QLatin1String("guichets:view")) {
        return hasPermission(abilities, key) || abilities.contains(QLatin1String("guichets:open")) ||
               abilities.contains(QLatin1String("guichets:close"));
    }
    return hasPermission(abilities, key);
}

}  // namespace veltra
