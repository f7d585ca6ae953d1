#pragma once
// Whether the institution's server answers: probed at once and every 10 seconds.
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <memory>

namespace veltra {

class ApiClient;

enum class ConnectivityState { online, offline, syncing };

// "ConnectivityState.online", ...
QString toString(ConnectivityState state);

class ConnectivityService : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds defaultInterval{10000};

    explicit ConnectivityService(ApiClient& apiClient, std::chrono::milliseconds interval = defaultInterval);
    ~ConnectivityService() override;

    ConnectivityState state() const { return _state; }
    // Online or syncing.
    bool isOnline() const { return _state != ConnectivityState::offline; }

    // Probes once at once, then at every tick; probes are not queued and may overlap.
    void startMonitoring();
    void stopMonitoring();
    // Stops monitoring and closes the stream of changes; the state keeps its last value.
    void dispose();
    bool isClosed() const { return _closed; }

    void setOnline() { _setState(ConnectivityState::online); }
    void setSyncing() { _setState(ConnectivityState::syncing); }

signals:
    // The stream of changes: each change of the state, in order, after the subscription.
    void stateChanged(veltra::ConnectivityState state);
    // The stream of changes ended.
    void streamClosed();

private:
    void _probe();
    void _setState(ConnectivityState state);

    ApiClient& _apiClient;
    ConnectivityState _state = ConnectivityState::offline;
    std::chrono::milliseconds _interval;
    std::unique_ptr<QTimer> _timer;
    bool _closed = false;
};

}  // namespace veltra
