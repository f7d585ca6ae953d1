// A copy of the built program, its engine and plug-ins in a temporary folder, with a chosen
// application module as data/app.so.
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

namespace veltra::test {

class HostBundle {
public:
    // module: the file copied as data/app.so; empty for none.
    explicit HostBundle(const QString& module) {
        const QDir built(QStringLiteral(VELTRA_BUNDLE_DIR));
        const QStringList files = built.entryList({"veltra-finance", "*.so", "*.so.*"}, QDir::Files);
        for (const QString& f : files) QFile::copy(built.filePath(f), _dir.filePath(f));
        QDir(_dir.path()).mkpath(QStringLiteral("data"));
        if (!module.isEmpty()) QFile::copy(module, _dir.filePath(QStringLiteral("data/app.so")));
        copyTree(built.filePath(QStringLiteral("data/assets")), _dir.filePath(QStringLiteral("data/assets")));
        QDir(_dir.path()).mkpath(QStringLiteral("home"));
    }

    QString path(const QString& relative) const { return _dir.filePath(relative); }
    QString program() const { return path(QStringLiteral("veltra-finance")); }
    bool hasProgram() const { return QFile::exists(program()); }

    // A fresh HOME inside the bundle and the offscreen platform unless the caller says otherwise.
    QProcessEnvironment environment() const {
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), path(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("home/.config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("home/.local/share")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }

    struct Outcome {
        bool finished = false;
        int exitCode = -1;
        QString errors;
    };

    Outcome run(const QStringList& args, const QProcessEnvironment& env, int timeoutMs = 30000) const {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(QDir::tempPath());  // the data folder is found beside the program, not here
        p.start(program(), args);
        Outcome o;
        if (!p.waitForStarted(10000)) return o;
        o.finished = p.waitForFinished(timeoutMs) && p.exitStatus() == QProcess::NormalExit;
        if (!o.finished) {
            p.kill();
            p.waitForFinished(5000);
        }
        o.exitCode = p.exitCode();
        o.errors = QString::fromLocal8Bit(p.readAllStandardError());
        return o;
    }

private:
    static void copyTree(const QString& from, const QString& to) {
        const QDir source(from);
        if (!source.exists()) return;
        QDir().mkpath(to);
        for (const QString& f : source.entryList(QDir::Files)) QFile::copy(source.filePath(f), QDir(to).filePath(f));
        for (const QString& d : source.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            copyTree(source.filePath(d), QDir(to).filePath(d));
    }

    QTemporaryDir _dir;
};

}  // namespace veltra::test
