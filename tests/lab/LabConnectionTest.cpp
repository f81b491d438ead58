// SPDX-License-Identifier: GPL-3.0-or-later
// What a failure of the lab's database is taken for, from libpq's and Qt's words: a server away
// is waited out in silence, and what needs someone is told; and the options TLS asks for.
#include "lab/core/LabConnection.h"

#include <gtest/gtest.h>

using namespace tamrix;

// Several rows are near misses that one word alone would not settle. "does not exist" is a refused
// login for a role but a certificate failure for the root certificate file, and "connection to
// server at ... failed" ends as Away or LoginRefused depending on what follows it.
TEST(LabConnection, FailuresAreTakenForWhatTheyMean) {
    struct Case {
        const char* text;
        LabFailure is;
    } cases[] = {
        {"connection to server at \"127.0.0.1\", port 5432 failed: Connection refused\n\tIs the "
         "server running on that host and accepting TCP/IP connections?",
         LabFailure::Away},
        {"server closed the connection unexpectedly\n\tThis probably means the server "
         "terminated abnormally",
         LabFailure::Away},
        {"FATAL:  terminating connection due to administrator command", LabFailure::Away},
        {"FATAL:  the database system is starting up", LabFailure::Away},
        {"SSL SYSCALL error: EOF detected", LabFailure::Away},
        {"timeout expired", LabFailure::Away},
        {"connection to server at \"127.0.0.1\", port 5432 failed: FATAL:  password "
         "authentication failed for user \"tamrix_writer\"",
         LabFailure::LoginRefused},
        {"fe_sendauth: no password supplied", LabFailure::LoginRefused},
        {"FATAL:  no pg_hba.conf entry for host \"127.0.0.1\", user \"x\", database \"tamrix\"",
         LabFailure::LoginRefused},
        {"FATAL:  role \"bay3\" does not exist", LabFailure::LoginRefused},
        {"SSL error: certificate verify failed", LabFailure::Certificate},
        {"server certificate for \"db.lab\" does not match host name \"127.0.0.1\"",
         LabFailure::Certificate},
        {"root certificate file \"/etc/ssl/certs/ca-certificates.crt\" does not exist",
         LabFailure::Certificate},
        {"server does not support SSL, but SSL was required", LabFailure::Certificate},
        {"ERROR:  permission denied for table readings", LabFailure::Other},
        {"ERROR:  permission denied for schema public", LabFailure::Other},
    };
    // EXPECT lets the loop go on after a wrong row, and the streamed text names the row that
    // failed.
    for (const Case& c : cases)
        EXPECT_EQ(classifyLabError(QString::fromLatin1(c.text)), c.is) << c.text;
}

TEST(LabConnection, TlsChecksTheServerAgainstTheSystemsCertificateAuthorities) {
    LabArchiveSettings s;
    // Settings as constructed leave TLS off, and then no sslmode is asked for at all.
    EXPECT_FALSE(labConnectOptions(s).contains(QLatin1String("sslmode")));
    s.TLS = 1;
    // Mode and certificate file are matched as one string, so neither can be dropped alone.
    // verify-full makes libpq check both who signed the certificate and that it names the host
    // connected to.
    EXPECT_TRUE(labConnectOptions(s).contains(
        QLatin1String("sslmode=verify-full;sslrootcert=/etc/ssl/certs/ca-certificates.crt")));
    // Connect options are plain text handed to the driver, so the password must stay out of them.
    EXPECT_FALSE(labConnectOptions(s).contains(QLatin1String("password")));
}
