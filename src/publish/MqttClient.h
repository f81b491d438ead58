// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <optional>
#include <vector>

class QHostInfo;
class QSocketNotifier;
struct mosquitto;

namespace tamrix {

struct MqttSettings;
struct Mosquitto;

// One connection to an MQTT broker over libmosquitto, driven by the event loop of the thread
// it lives on: the socket through QSocketNotifiers, the keep-alive through a timer. No call
// waits for the network. What the library reports comes as signals from the event loop, never
// from inside a call of this class.
class MqttClient : public QObject {
    Q_OBJECT
public:
    struct Will {
        QByteArray topic;
        QByteArray payload;
    };
    struct Options {
        // A numeric address, or a name: looked up without waiting, then, for plain TCP, the
        // address found is connected to. TLS hands the name to the library, which checks the
        // broker's certificate against it and so looks it up once more.
        QString host;
        int port = 1883;
        bool tls = false; // with the system's CA store (SSL_CERT_DIR, else /etc/ssl/certs)
        QString username;
        QString password;
        QByteArray clientId;
        std::optional<Will> will; // retained, QoS 1
        int keepAliveSeconds = 30;
    };
    // The broker, login and TLS of the settings, and a client id unique on the broker
    // ("tamrix-comm-<InstrumentId>-<pid>" and the suffix), which would otherwise drop one of
    // two programs sharing an id. No will.
    static Options optionsFor(const MqttSettings& settings, const QString& password,
                              const QString& idSuffix = {});
    enum class Sent { Yes, NotConnected, Refused };

    explicit MqttClient(QObject* parent = nullptr);
    ~MqttClient() override;

    // Starts a connection, dropping any earlier one; connected() or lost() follows.
    void open(const Options& options);
    // Sends DISCONNECT when connected, so the broker drops the will; lost() with `orderly`
    // follows once it went out. Without a connection it is abort().
    void disconnectFromBroker();
    // Ends the connection at once, without a word to the broker and without a signal.
    void abort();

    // A connection is wanted: looking up, connecting or connected.
    bool isOpen() const { return m_mosq != nullptr || m_lookup >= 0; }
    bool isConnected() const { return m_connected; }
    // Hands a message to the library; `mid` is its id when it took it.
    Sent publish(const QByteArray& topic, const QByteArray& payload, int qos, bool retain,
                 int* mid);

signals:
    void connected();
    // The broker refused the connection, or it ended or failed: why, as a phrase ("connection
    // refused"). `orderly` when disconnectFromBroker() ended it.
    void lost(const QString& why, bool orderly);
    // The broker confirmed a QoS 1 message.
    void delivered(int mid);

private:
    struct Event {
        enum Kind { Connected, Refused, Lost, Delivered, Failed } kind;
        int code = 0;
        int savedErrno = 0;
        QString why; // Failed
    };
    static void onConnect(mosquitto*, void* self, int rc, int flags);
    static void onDisconnect(mosquitto*, void* self, int rc);
    static void onPublish(mosquitto*, void* self, int mid);
    static void onLog(mosquitto*, void* self, int level, const char* text);

    void lookedUp(const QHostInfo& info);
    // Tries the hosts in turn while a try fails at once (a port closed on this machine).
    void connectTo(const QStringList& hosts);
    void fail(const QString& why);
    // After every call into the library: follows its socket, and has what it reported told.
    void afterCall(int rc);
    void dropNotifiers();
    void readReady();
    // Whether what the broker sent first can begin a well-formed CONNACK (true when it cannot
    // be told); called before the library reads the first bytes of a connection.
    bool firstBytesCanBeConnack();
    void writeReady();
    void misc();
    void deliverEvents();
    void destroy();
    QString reason(int rc, int savedErrno) const;

    Options m_options;
    int m_lookup = -1;                // the host name lookup under way
    QString m_lastLibraryError;       // what the library last logged as an error (TLS)
    const Mosquitto* m_lib = nullptr; // the library's functions, once loaded
    mosquitto* m_mosq = nullptr;
    int m_socket = -1;
    QSocketNotifier* m_read = nullptr;
    QSocketNotifier* m_write = nullptr;
    QTimer m_misc;
    QTimer m_deliver;
    std::vector<Event> m_events;
    bool m_connected = false;
    bool m_connackChecked = false; // the first bytes of this connection were looked at
    bool m_disconnecting = false;
    quint64 m_generation = 0; // counts connections, so events of an ended one are not told
};

} // namespace tamrix
