#pragma once
// What the frame and the login page read and write of the open teller desk and of the connectivity
// state. The object graph gives the application's sources; tests give their own.
#include "providers/container.h"

#include <QObject>
#include <QString>

#include <optional>

namespace veltra {

enum class ConnectivityStatus { online, offline, syncing };

class ShellSources : public QObject {
    Q_OBJECT
public:
    struct OpenDesk {
        qint64 IndexGuichet = 0;
        std::optional<QString> LoginOp;
    };

    virtual std::optional<OpenDesk> openDesk() const = 0;
    virtual void clearOpenDesk() = 0;
    // None while the state has given no value yet, or when it failed.
    virtual std::optional<ConnectivityStatus> connectivity() const = 0;

signals:
    void openDeskChanged();
    void connectivityChanged();
};

// Sources whose values are set directly (used until the graph wires the real holders, and by tests).
class SettableShellSources : public ShellSources {
    Q_OBJECT
public:
    std::optional<OpenDesk> openDesk() const override { return _desk; }
    void clearOpenDesk() override { setOpenDesk(std::nullopt); }
    std::optional<ConnectivityStatus> connectivity() const override { return _state; }

    void setOpenDesk(std::optional<OpenDesk> desk) {
        _desk = std::move(desk);
        emit openDeskChanged();
    }
    void setConnectivity(std::optional<ConnectivityStatus> state) {
        _state = state;
        emit connectivityChanged();
    }

private:
    std::optional<OpenDesk> _desk;
    std::optional<ConnectivityStatus> _state;
};

inline const Provider<ShellSources> shellSourcesProvider{
    "shellSourcesProvider", [](Container&) -> std::shared_ptr<ShellSources> { return std::make_shared<SettableShellSources>(); }};

}  // namespace veltra

#include "providers/abstract_providers.h"

namespace veltra {

// The graph entries the shell reads for the server client and the sign-in: the bound abstract
// entries, which give the same instances as the desktop graph's.
inline const auto& shellApiClientProvider = apiClientProvider;
inline const auto& shellAuthRepositoryProvider = authRepositoryProvider;

}  // namespace veltra
