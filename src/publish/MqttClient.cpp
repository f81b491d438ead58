// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/MqttClient.h"

#include "platform/SharedLibrary.h"
#include "publish/core/MqttSettings.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QHostInfo>
#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mosquitto.h>
#include <sys/socket.h>

// libmosquitto is opened when the first connection to a broker is made: a program that does
// not publish never maps it, nor OpenSSL behind it.
#define TAMRIX_MOSQUITTO_FUNCTIONS(X)                                                              \
    X(mosquitto_lib_init)                                                                          \
    X(mosquitto_new)                                                                               \
    X(mosquitto_destroy)                                                                           \
    X(mosquitto_int_option)                                                                        \
    X(mosquitto_connect_with_flags_callback_set)                                                   \
    X(mosquitto_disconnect_callback_set)                                                           \
    X(mosquitto_publish_callback_set)                                                              \
    X(mosquitto_log_callback_set)                                                                  \
    X(mosquitto_will_set)                                                                          \
    X(mosquitto_username_pw_set)                                                                   \
    X(mosquitto_tls_set)                                                                           \
    X(mosquitto_connect_async)                                                                     \
    X(mosquitto_disconnect)                                                                        \
    X(mosquitto_publish)                                                                           \
    X(mosquitto_socket)                                                                            \
    X(mosquitto_want_write)                                                                        \
    X(mosquitto_loop_read)                                                                         \
    X(mosquitto_loop_write)                                                                        \
    X(mosquitto_loop_misc)                                                                         \
    X(mosquitto_strerror)

namespace tamrix {

// Drives one libmosquitto client from the Qt event loop. open() resolves the host, connectTo()
// creates the client, and after each library call afterCall() matches the socket notifiers to the
// library's socket. Library callbacks append to m_events, and a zero timer lets deliverEvents()
// turn the list into signals once the call has returned. destroy() is the common teardown; it
// raises m_generation, by which deliverEvents() sees that a receiver ended the connection it was
// reporting on.
struct Mosquitto {
    TAMRIX_MOSQUITTO_FUNCTIONS(TAMRIX_LIBRARY_POINTER)
};

namespace {

// The system's CA store: where OpenSSL is told to look (SSL_CERT_DIR, folders separated by
// ":"), else where Debian keeps it.
QByteArray caPath() {
    // A variable that is set but empty counts as unset and yields the default folder.
    const QByteArray set = qgetenv("SSL_CERT_DIR");
    return set.isEmpty() ? QByteArrayLiteral("/etc/ssl/certs") : set;
}

// Why the broker turned a connection down (MQTT 3.1.1 CONNACK codes).
QString refusal(int code) {
    // Codes outside 1 to 5 have no text in MQTT 3.1.1, so the number itself is shown.
    switch (code) {
    case 1: return QStringLiteral("it does not speak MQTT 3.1.1");
    case 2: return QStringLiteral("it rejected the client id");
    case 3: return QStringLiteral("it is unavailable");
    case 4: return QStringLiteral("bad user name or password");
    case 5: return QStringLiteral("not authorised");
    default: return QStringLiteral("code %1").arg(code);
    }
}

QString malformedConnack() {
    return QStringLiteral("the broker's answer to the connection is not a valid CONNACK");
}

// Fits a system or library message into the middle of a sentence: "Connection refused." becomes
// "connection refused", while "SSL error" keeps its capital because its second letter is upper
// case too.
QString phrase(QString text) {
    if (!text.isEmpty() && !(text.size() > 1 && text[1].isUpper())) text[0] = text[0].toLower();
    while (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text;
}

} // namespace

MqttClient::MqttClient(QObject* parent) : QObject(parent) {
    // mosquitto_loop_misc() does the keep-alive work and has to be called about once a second,
    // also when the socket is idle.
    m_misc.setInterval(1000);
    connect(&m_misc, &QTimer::timeout, this, &MqttClient::misc);
    // With a zero interval the timeout comes on the next turn of the event loop, after the library
    // call that queued the events has returned. Starting the timer again while it is pending still
    // gives one delivery for all queued events.
    m_deliver.setSingleShot(true);
    m_deliver.setInterval(0);
    connect(&m_deliver, &QTimer::timeout, this, &MqttClient::deliverEvents);
}

MqttClient::~MqttClient() {
    destroy();
}

void MqttClient::open(const Options& options) {
    // Clears the previous connection without a signal, and drops its undelivered events, so that
    // none of them is taken for news of the new one.
    destroy();
    m_options = options;
    const QString host = options.host.trimmed();
    // A name would be looked up by the library on this thread, holding up the window for as
    // long as the resolver takes; Qt looks it up without waiting.
    if (!QHostAddress(host).isNull()) {
        connectTo({host});
        return;
    }
    // The id is kept so that destroy() can abort the lookup, and it makes isOpen() true while no
    // client exists yet.
    m_lookup = QHostInfo::lookupHost(host, this, &MqttClient::lookedUp);
}

void MqttClient::lookedUp(const QHostInfo& info) {
    // An answer to a lookup that has since been dropped or replaced carries another id and must
    // not start a connection.
    if (info.lookupId() != m_lookup) return;
    m_lookup = -1;
    if (info.error() != QHostInfo::NoError || info.addresses().isEmpty()) {
        fail(QStringLiteral("the host name \"%1\" was not found (%2)")
                 .arg(m_options.host.trimmed(), phrase(info.errorString())));
        return;
    }
    // The certificate is checked against the name, so the library gets the name here and not one
    // of the addresses.
    if (m_options.tls) {
        connectTo({m_options.host.trimmed()});
        return;
    }
    QStringList hosts;
    for (const QHostAddress& a : info.addresses()) hosts << a.toString();
    connectTo(hosts);
}

void MqttClient::connectTo(const QStringList& hosts) {
    if (!m_lib) {
        std::string failure;
        // m_lib outlives each connection, as destroy() leaves it set; after a failed load it is
        // still null, and the next open() tries again.
        m_lib = loadSharedLibrary<Mosquitto>(
            "libmosquitto.so.1",
            [](void* library, Mosquitto& functions, std::string& why) {
                // The list expands to one binding per function, continuing the expression that
                // starts with true. The library is initialised after all of them are bound, since
                // the init function is itself one of them.
                const bool bound = true TAMRIX_MOSQUITTO_FUNCTIONS(TAMRIX_LIBRARY_BIND);
                // Started once, and kept started for the process.
                if (bound) functions.mosquitto_lib_init();
                return bound;
            },
            failure);
        if (!m_lib) {
            fail(QStringLiteral("the MQTT library could not be loaded: %1")
                     .arg(QString::fromStdString(failure)));
            return;
        }
    }
    QString why;
    for (const QString& host : hosts) {
        // A null id makes the library generate one, which it accepts only together with a clean
        // session (true). The last argument comes back to the static callbacks as self.
        m_mosq = m_lib->mosquitto_new(
            m_options.clientId.isEmpty() ? nullptr : m_options.clientId.constData(), true, this);
        if (!m_mosq) {
            fail(QStringLiteral("the MQTT library could not start a client: %1")
                     .arg(phrase(QString::fromLocal8Bit(std::strerror(errno)))));
            return;
        }
        // Each host tried counts as a connection of its own, and its first bytes have not been
        // looked at yet.
        ++m_generation;
        m_connackChecked = false;
        m_lib->mosquitto_int_option(m_mosq, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
        m_lib->mosquitto_connect_with_flags_callback_set(m_mosq, &MqttClient::onConnect);
        m_lib->mosquitto_disconnect_callback_set(m_mosq, &MqttClient::onDisconnect);
        m_lib->mosquitto_publish_callback_set(m_mosq, &MqttClient::onPublish);
        m_lib->mosquitto_log_callback_set(m_mosq, &MqttClient::onLog);
        int rc = MOSQ_ERR_SUCCESS;
        // The will, the login and TLS go into the handshake, so they are set before connecting.
        // Each step runs only if those before it succeeded, and rc keeps the first error.
        if (m_options.will) {
            const Will& w = *m_options.will;
            rc = m_lib->mosquitto_will_set(m_mosq, w.topic.constData(), int(w.payload.size()),
                                           w.payload.constData(), 1, true);
        }
        // Without a user name a password is not handed over, as MQTT 3.1.1 allows no password
        // alone. An empty password is passed as null, meaning none, and not as a password of
        // length zero.
        if (rc == MOSQ_ERR_SUCCESS && !m_options.username.isEmpty()) {
            const QByteArray user = m_options.username.toUtf8();
            const QByteArray password = m_options.password.toUtf8();
            rc = m_lib->mosquitto_username_pw_set(
                m_mosq, user.constData(),
                m_options.password.isEmpty() ? nullptr : password.constData());
        }
        if (rc == MOSQ_ERR_SUCCESS && m_options.tls)
            rc = m_lib->mosquitto_tls_set(m_mosq, nullptr, caPath().constData(), nullptr, nullptr,
                                          nullptr);
        if (rc == MOSQ_ERR_SUCCESS)
            rc = m_lib->mosquitto_connect_async(m_mosq, host.toUtf8().constData(), m_options.port,
                                                m_options.keepAliveSeconds);
        // Read at once, because later calls may overwrite errno before reason() needs it.
        const int savedErrno = errno;
        if (rc == MOSQ_ERR_SUCCESS) {
            m_misc.start();
            // Creates the notifiers for the new socket; without them nothing would drive the
            // handshake on.
            afterCall(rc);
            return;
        }
        // Worded before destroy(), which clears the library's last error text that a TLS failure
        // is explained with.
        why = reason(rc, savedErrno);
        destroy();
    }
    fail(why);
}

// Queues the failure instead of emitting it, so that open() returns before lost() is emitted, even
// for a failure found at once. deliverEvents() does the teardown.
void MqttClient::fail(const QString& why) {
    m_events.push_back({Event::Failed, 0, 0, why});
    m_deliver.start();
}

void MqttClient::disconnectFromBroker() {
    if (!m_mosq || !m_connected) {
        abort();
        return;
    }
    // Set before the call, because the library may report the end from inside it. deliverEvents()
    // needs the flag to call the end orderly, and publish() takes nothing more from here on.
    m_disconnecting = true;
    afterCall(m_lib->mosquitto_disconnect(m_mosq));
}

void MqttClient::abort() {
    destroy();
}

MqttClient::Sent MqttClient::publish(const QByteArray& topic, const QByteArray& payload, int qos,
                                     bool retain, int* mid) {
    if (!m_mosq || !m_connected || m_disconnecting) return Sent::NotConnected;
    const int rc = m_lib->mosquitto_publish(m_mosq, mid, topic.constData(), int(payload.size()),
                                            payload.constData(), qos, retain);
    // Passes success whatever rc is, so that a message refused for its topic or size does not end
    // the connection. If the call lost the socket, afterCall() sees that from the socket itself;
    // otherwise it turns on the write notifier for data still to go out.
    afterCall(MOSQ_ERR_SUCCESS);
    switch (rc) {
    case MOSQ_ERR_SUCCESS: return Sent::Yes;
    case MOSQ_ERR_NO_CONN:
    case MOSQ_ERR_CONN_LOST:
    case MOSQ_ERR_ERRNO:
    case MOSQ_ERR_NOMEM: return Sent::NotConnected;
    default: return Sent::Refused; // a topic or payload no broker takes
    }
}

void MqttClient::onConnect(mosquitto*, void* self, int rc, int flags) {
    auto* c = static_cast<MqttClient*>(self);
    // The answer has been parsed, so a later read needs no look at the first bytes, over TLS too.
    c->m_connackChecked = true;
    // The library takes a CONNACK with its reserved bits set; the protocol does not. With a
    // clean session the broker has none to resume, so the session-present bit is wrong too.
    if (rc == 0 && flags != 0)
        c->m_events.push_back({Event::Failed, 0, 0, malformedConnack()});
    else
        c->m_events.push_back({rc == 0 ? Event::Connected : Event::Refused, rc, 0, {}});
}

void MqttClient::onDisconnect(mosquitto*, void* self, int rc) {
    auto* c = static_cast<MqttClient*>(self);
    // errno is stored with the event, since it will have changed by the time the event is
    // delivered.
    c->m_events.push_back({Event::Lost, rc, errno, {}});
}

void MqttClient::onPublish(mosquitto*, void* self, int mid) {
    static_cast<MqttClient*>(self)->m_events.push_back({Event::Delivered, mid, 0, {}});
}

void MqttClient::onLog(mosquitto*, void* self, int level, const char* text) {
    if (level == MOSQ_LOG_ERR) static_cast<MqttClient*>(self)->m_lastLibraryError = text;
}

// Brings this object in line with the library after a call: records a failure as a loss, follows
// the socket and schedules delivery. Callbacks have already run inside the call, so their events
// stand before the one added here.
void MqttClient::afterCall(int rc) {
    if (!m_mosq) return;
    if (rc != MOSQ_ERR_SUCCESS) {
        // The callback may have reported the same end with a more exact cause. A second Lost is
        // then not added.
        const bool told = std::any_of(m_events.begin(), m_events.end(), [](const Event& e) {
            return e.kind == Event::Lost || e.kind == Event::Refused;
        });
        if (!told) m_events.push_back({Event::Lost, rc, errno, {}});
    }
    // The library closes the socket when the connection ends; its notifiers must go before
    // the event loop looks at a descriptor that may be another file's by then.
    const int socket = m_lib->mosquitto_socket(m_mosq);
    // A changed descriptor means a new connection or a closed one (-1). dropNotifiers() also
    // resets m_socket, which is why the new value is stored after it.
    if (socket != m_socket) {
        dropNotifiers();
        m_socket = socket;
        if (socket >= 0) {
            m_read = new QSocketNotifier(socket, QSocketNotifier::Read, this);
            connect(m_read, &QSocketNotifier::activated, this, &MqttClient::readReady);
            m_write = new QSocketNotifier(socket, QSocketNotifier::Write, this);
            connect(m_write, &QSocketNotifier::activated, this, &MqttClient::writeReady);
        }
    }
    // The socket can be gone although the call returned success, as after publish(). The loss is
    // then recorded here, so that lost() still follows.
    if (m_socket < 0) {
        m_misc.stop();
        const bool told = std::any_of(m_events.begin(), m_events.end(), [](const Event& e) {
            return e.kind == Event::Lost || e.kind == Event::Refused;
        });
        if (!told) m_events.push_back({Event::Lost, MOSQ_ERR_CONN_LOST, 0, {}});
    }
    // A connected socket is writable nearly all the time, so a write notifier left enabled would
    // keep the event loop spinning. It is on only while the library has something to write.
    if (m_write) m_write->setEnabled(m_lib->mosquitto_want_write(m_mosq));
    if (!m_events.empty()) m_deliver.start();
}

void MqttClient::dropNotifiers() {
    delete m_read;
    delete m_write;
    m_read = m_write = nullptr;
    m_socket = -1;
}

void MqttClient::readReady() {
    if (!m_mosq) return;
    if (!m_connackChecked && !firstBytesCanBeConnack()) {
        // The bytes were only peeked at and stay in the socket, so the notifier would fire again
        // and again until the failure is delivered.
        if (m_read) m_read->setEnabled(false);
        fail(malformedConnack());
        return;
    }
    afterCall(m_lib->mosquitto_loop_read(m_mosq, 1));
}

bool MqttClient::firstBytesCanBeConnack() {
    // Over TLS the bytes on the socket are ciphertext; the flags are still checked.
    if (m_options.tls || m_socket < 0) return true;
    // The library reads a CONNACK with flags in its first byte or with bytes beyond the two
    // it holds; look at them before it does. Once a byte is read, the next ones are no first.
    unsigned char head[2];
    // Peeking leaves the bytes for the library to read. With nothing there yet, n is negative and
    // the check stays open for the next call.
    const ssize_t n = ::recv(m_socket, head, sizeof head, MSG_PEEK | MSG_DONTWAIT);
    if (n <= 0) return true; // the library sees the end or the error itself
    m_connackChecked = true;
    // 0x20 is a CONNACK without flags and 0x02 the length it must have. So 0x21 fails, 0x20 0x03
    // fails, and a lone 0x20 passes because the second byte has not arrived.
    return head[0] == 0x20 && (n < 2 || head[1] == 0x02);
}

void MqttClient::writeReady() {
    if (m_mosq) afterCall(m_lib->mosquitto_loop_write(m_mosq, 1));
}

void MqttClient::misc() {
    if (m_mosq) afterCall(m_lib->mosquitto_loop_misc(m_mosq));
}

void MqttClient::deliverEvents() {
    // Receivers may call back into this class, which can queue new events or clear m_events.
    // Working on a list of its own keeps this loop valid.
    const std::vector<Event> events = std::move(m_events);
    m_events.clear();
    const quint64 generation = m_generation;
    for (const Event& e : events) {
        switch (e.kind) {
        case Event::Connected:
            // Set before the signal, so that a receiver can publish from its slot.
            m_connected = true;
            emit connected();
            break;
        case Event::Delivered: emit delivered(e.code); break;
        case Event::Refused: {
            const QString why =
                QStringLiteral("the broker refused the connection: %1").arg(refusal(e.code));
            // Torn down before the signal, so that a receiver finds isOpen() false and may call
            // open() from its slot. The remaining events belong to the ended connection and are
            // dropped.
            destroy();
            emit lost(why, false);
            return;
        }
        case Event::Lost: {
            // Both are needed: the end was asked for, and the library reports no error. The flag
            // and the reason are read before destroy() clears what they rest on.
            const bool orderly = m_disconnecting && e.code == MOSQ_ERR_SUCCESS;
            const QString why =
                orderly ? QStringLiteral("disconnected") : reason(e.code, e.savedErrno);
            destroy();
            emit lost(why, orderly);
            return;
        }
        case Event::Failed:
            destroy();
            emit lost(e.why, false);
            return;
        }
        // A receiver may have ended this connection or started another.
        if (generation != m_generation) return;
    }
}

// Returns to the state before open() and emits nothing; only the options and the loaded library
// stay. The notifiers go before mosquitto_destroy(), which closes the socket they watch. It may be
// called when nothing is open.
void MqttClient::destroy() {
    if (m_lookup >= 0) QHostInfo::abortHostLookup(m_lookup);
    m_lookup = -1;
    dropNotifiers();
    m_misc.stop();
    m_deliver.stop();
    m_events.clear();
    if (m_mosq) m_lib->mosquitto_destroy(m_mosq);
    m_mosq = nullptr;
    m_connected = false;
    m_disconnecting = false;
    m_lastLibraryError.clear();
    ++m_generation;
}

QString MqttClient::reason(int rc, int savedErrno) const {
    switch (rc) {
    case MOSQ_ERR_ERRNO:
        // An errno of 0 would read as "success", so a general phrase is used for it.
        return savedErrno ? phrase(QString::fromLocal8Bit(std::strerror(savedErrno)))
                          : QStringLiteral("the connection failed");
    case MOSQ_ERR_CONN_LOST: return QStringLiteral("the connection was lost");
    case MOSQ_ERR_KEEPALIVE: return QStringLiteral("the broker stopped answering");
    case MOSQ_ERR_EAI:
        return QStringLiteral("the host name \"%1\" was not found").arg(m_options.host.trimmed());
    case MOSQ_ERR_TLS:
        return m_lastLibraryError.isEmpty()
                   ? QStringLiteral("the TLS handshake failed")
                   : QStringLiteral("the TLS handshake failed (%1)").arg(m_lastLibraryError);
    // Every code comes from the library, so it is loaded by now.
    default: return phrase(QString::fromUtf8(m_lib->mosquitto_strerror(rc)));
    }
}

MqttClient::Options MqttClient::optionsFor(const MqttSettings& settings, const QString& password,
                                           const QString& idSuffix) {
    Options o;
    o.host = settings.Host.trimmed();
    o.port = settings.Port;
    o.tls = settings.TLS == 1;
    o.username = settings.Username;
    o.password = password;
    // The process id keeps two programs on one instrument apart, and the suffix two clients in one
    // process: instrument 3, process 4211 and suffix "-b" give "tamrix-comm-3-4211-b".
    o.clientId = (QStringLiteral("tamrix-comm-%1-%2")
                      .arg(settings.InstrumentId)
                      .arg(QCoreApplication::applicationPid()) +
                  idSuffix)
                     .toUtf8();
    return o;
}

} // namespace tamrix
