// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/core/PublishText.h"

#include "support/PatternText.h"

#include <QCoreApplication>
#include <iterator>

namespace tamrix {

namespace {

// As the sources write them, character for character; the longer of two alike comes first.
const char* const Patterns[] = {
    // The broker client.
    QT_TRANSLATE_NOOP("PublishText", "it does not speak MQTT 3.1.1"),
    QT_TRANSLATE_NOOP("PublishText", "it rejected the client id"),
    QT_TRANSLATE_NOOP("PublishText", "it is unavailable"),
    QT_TRANSLATE_NOOP("PublishText", "bad user name or password"),
    QT_TRANSLATE_NOOP("PublishText", "not authorised"),
    QT_TRANSLATE_NOOP("PublishText", "code %1"),
    QT_TRANSLATE_NOOP("PublishText",
                      "the broker's answer to the connection is not a valid CONNACK"),
    QT_TRANSLATE_NOOP("PublishText", "the host name \"%1\" was not found (%2)"),
    QT_TRANSLATE_NOOP("PublishText", "the host name \"%1\" was not found"),
    QT_TRANSLATE_NOOP("PublishText", "the MQTT library could not be loaded: %1"),
    QT_TRANSLATE_NOOP("PublishText", "the MQTT library could not start a client: %1"),
    QT_TRANSLATE_NOOP("PublishText", "the broker refused the connection: %1"),
    QT_TRANSLATE_NOOP("PublishText", "disconnected"),
    QT_TRANSLATE_NOOP("PublishText", "the connection failed"),
    QT_TRANSLATE_NOOP("PublishText", "the connection was lost"),
    QT_TRANSLATE_NOOP("PublishText", "the broker stopped answering"),
    QT_TRANSLATE_NOOP("PublishText", "the TLS handshake failed (%1)"),
    QT_TRANSLATE_NOOP("PublishText", "the TLS handshake failed"),
    // The publisher.
    QT_TRANSLATE_NOOP("PublishText", "no answer within %1 s"),
    QT_TRANSLATE_NOOP("PublishText", "Nothing is published to the MQTT broker: %1."),
    // The password file.
    QT_TRANSLATE_NOOP("PublishText", "the password file \"%1\" is no file"),
    QT_TRANSLATE_NOOP("PublishText", "the password file \"%1\" cannot be read: %2"),
    QT_TRANSLATE_NOOP("PublishText",
                      "the password file \"%1\" can be read by others than its owner (mode %2), "
                      "so it is not used; make it the owner's alone (chmod 600 \"%1\")"),
    QT_TRANSLATE_NOOP("PublishText",
                      "the password file \"%1\" is larger than %2 bytes: it holds no password"),
    QT_TRANSLATE_NOOP("PublishText", "the password file \"%1\" holds no password"),
    // The [MQTT] settings.
    QT_TRANSLATE_NOOP("PublishText", "[MQTT] Host is empty; it must name the broker"),
    QT_TRANSLATE_NOOP("PublishText", "[MQTT] Host \"%1\" is no host name or address"),
    QT_TRANSLATE_NOOP("PublishText", "[MQTT] Port \"%1\" is no number"),
    QT_TRANSLATE_NOOP("PublishText", "[MQTT] Port is %1; it must be a port number from 1 to 65535"),
    QT_TRANSLATE_NOOP("PublishText", "[MQTT] TLS is %1; it must be 0 or 1"),
    QT_TRANSLATE_NOOP("PublishText", "[MQTT] TopicPrefix \"%1\" cannot begin a topic: it must "
                                     "not be empty or hold + or #"),
    QT_TRANSLATE_NOOP("PublishText", "[MQTT] InstrumentId \"%1\" cannot be a topic level: it "
                                     "must not be empty or hold /, + or #"),
    QT_TRANSLATE_NOOP("PublishText",
                      "[MQTT] ReadingsHz is %1; it must be 0 (every reading) or more"),
    QT_TRANSLATE_NOOP("PublishText", "[MQTT] PasswordFile is set but Username is empty; a "
                                     "broker takes a password only with a user name"),
};

// The table is built on the first call and shared by all later ones. A function's static is
// initialised once even when several threads arrive together, and nothing is built in a program
// that never translates a problem.
const PatternTexts& texts() {
    // The context name has to be the one in the QT_TRANSLATE_NOOP entries, since Qt files
    // translations under it; with another name the lookups would find nothing. The order of
    // Patterns is handed on as it stands, so a new entry that resembles a longer one belongs
    // behind it.
    static const PatternTexts all("PublishText", {std::begin(Patterns), std::end(Patterns)});
    return all;
}

} // namespace

// Calls itself for the parts that a message holds, so texts may be nested several deep. "Nothing
// is published to the MQTT broker: the broker refused the connection: not authorised." has three
// levels: the outer sentence, the refusal as its %1, and the reason as the refusal's %1, each with
// an entry of its own in Patterns.
QString translatedPublishText(const QString& text) {
    // A text that fits no pattern falls back to itself, and this holds for the inner parts too. In
    // "the password file "x" cannot be read: permission denied" the sentence has an entry, while
    // the system's reason has none and stays as the system worded it. A message reworded where it
    // is made, in the settings check or the password file, needs the same change in Patterns, or
    // it ends in this fallback and is shown in English.
    return texts().translated(text, translatedPublishText).value_or(text);
}

} // namespace tamrix
