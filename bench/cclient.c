// SPDX-License-Identifier: GPL-3.0-or-later
// The peer the benchmarks hold the program against: a plain blocking client in C, written from
// the framing docs/protocol.md describes and nothing else of the program. It frames each command,
// drops stale input before sending, waits up to a second for the reply with poll(), and takes
// a reply only with its sync character, length, checksum and status letter right, as the
// program does.
//
//   tamrix-cclient (--tcp HOST:PORT | --serial DEVICE [--baud N]) [--bare] MODE
//   lines             a command per line of standard input, each reply on a line of its own
//   readings N        N measurement sets (P, and L and N when the frequency moved, for each
//                     sensor, then M and O); prints the microseconds each set took
//   poll SECONDS      a measurement set and "U?" every 250 ms, for SECONDS; prints the CPU
//                     and wall time it took
//   startup FILMS     after "@" and "J" (as every connect), films 1 to FILMS, "B?" and "C?",
//                     then one set: what the program sends from its start to its first reading
//
// --bare leaves out what the program does beyond the exchange itself: no drop of stale input
// before a send, and replies printed through stdio's buffer instead of a line at a time.
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdbool.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <arpa/inet.h>

enum { ReplyLimitMs = 1000, MaxFrame = 256 };

static int line = -1;
static bool bare = false;
static int sensors = 0;

static double nowSeconds(clockid_t id) {
    struct timespec t;
    clock_gettime(id, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

// The 14-bit checksum: starts at all ones, each byte folded in low bit first with 0x2001.
static unsigned crc14(const unsigned char* p, size_t n) {
    unsigned crc = 0x3FFF;
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int b = 0; b < 8; ++b) crc = (crc & 1) ? (crc >> 1) ^ 0x2001 : crc >> 1;
    }
    return crc & 0x3FFF;
}

static void dropStaleInput(void) {
    unsigned char scratch[4096];
    while (read(line, scratch, sizeof scratch) == (ssize_t)sizeof scratch) {
    }
}

// One transaction. Returns the status letter ('A' for a good reply, 'T' for none in time) and
// the reply's data without its blanks at either end.
static char transact(const char* command, char* data, size_t dataSize) {
    const size_t n = strlen(command);
    if (n == 0 || n > 221) return 'D';
    unsigned char frame[MaxFrame];
    frame[0] = '!';
    frame[1] = (unsigned char)(n + 34);
    memcpy(frame + 2, command, n);
    const unsigned crc = crc14(frame + 1, n + 1);
    frame[n + 2] = (unsigned char)((crc & 0x7F) + 34);
    frame[n + 3] = (unsigned char)(((crc >> 7) & 0x7F) + 34);
    if (!bare) dropStaleInput();
    if (write(line, frame, n + 4) != (ssize_t)(n + 4)) return 'T';

    unsigned char reply[MaxFrame];
    int index = 0; // 0 no sync yet, 1 length next, else the next offset to fill
    int length = 0;
    const double deadline = nowSeconds(CLOCK_MONOTONIC) + ReplyLimitMs / 1000.0;
    for (;;) {
        const int msLeft = (int)((deadline - nowSeconds(CLOCK_MONOTONIC)) * 1000.0) + 1;
        if (msLeft <= 0) return 'T';
        struct pollfd p = {line, POLLIN, 0};
        if (poll(&p, 1, msLeft) <= 0) continue;
        unsigned char in[MaxFrame];
        const ssize_t got = read(line, in, sizeof in);
        if (got <= 0) {
            if (got < 0 && errno == EAGAIN) continue;
            return 'T';
        }
        for (ssize_t i = 0; i < got; ++i) {
            const unsigned char b = in[i];
            if (b == 0) continue;
            if (b == '!') {
                index = 1;
                continue;
            }
            if (index == 0) continue;
            if (index == 1) {
                if (b == 1 || b == 2) continue;
                if (b < 34) {
                    index = 0;
                    continue;
                }
                length = b - 31;
                reply[0] = '!';
                reply[1] = b;
                index = 2;
                continue;
            }
            reply[index++] = b;
            if (index < length) continue;
            const unsigned c = crc14(reply + 1, (size_t)length - 3);
            if (reply[length - 2] != (c & 0x7F) + 34 || reply[length - 1] != ((c >> 7) & 0x7F) + 34)
                return 'K';
            const char letter = (char)reply[2];
            int from = 3, to = length - 2;
            while (from < to && reply[from] == ' ') ++from;
            while (to > from && reply[to - 1] == ' ') --to;
            const size_t m =
                (size_t)(to - from) < dataSize - 1 ? (size_t)(to - from) : dataSize - 1;
            memcpy(data, reply + from, m);
            data[m] = '\0';
            return letter;
        }
    }
}

static bool openTcp(const char* where) {
    char host[256];
    const char* colon = strrchr(where, ':');
    if (!colon || (size_t)(colon - where) >= sizeof host) return false;
    memcpy(host, where, (size_t)(colon - where));
    host[colon - where] = '\0';
    struct sockaddr_in a = {0};
    a.sin_family = AF_INET;
    a.sin_port = htons((unsigned short)atoi(colon + 1));
    if (inet_pton(AF_INET, host, &a.sin_addr) != 1) return false;
    line = socket(AF_INET, SOCK_STREAM, 0);
    if (line < 0 || connect(line, (struct sockaddr*)&a, sizeof a) != 0) return false;
    const int one = 1;
    setsockopt(line, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return fcntl(line, F_SETFL, fcntl(line, F_GETFL) | O_NONBLOCK) == 0;
}

static speed_t speedOf(int baud) {
    switch (baud) {
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    default: return B115200;
    }
}

static bool openSerial(const char* device, int baud) {
    line = open(device, O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (line < 0) return false;
    struct termios t;
    if (tcgetattr(line, &t) != 0) return false;
    cfmakeraw(&t);
    cfsetispeed(&t, speedOf(baud));
    cfsetospeed(&t, speedOf(baud));
    t.c_cflag |= CLOCAL | CREAD;
    return tcsetattr(line, TCSANOW, &t) == 0;
}

static bool identify(void) {
    char data[MaxFrame];
    if (transact("@", data, sizeof data) != 'A') return false;
    if (transact("J", data, sizeof data) != 'A' && transact("J", data, sizeof data) != 'A')
        return true;
    const size_t n = strlen(data);
    sensors = n > 0 && data[n - 1] >= '0' && data[n - 1] <= '9' ? data[n - 1] - '0' : 0;
    if (sensors > 6) sensors = 6;
    return true;
}

static double frequency[7];

// One measurement set as the program reads it; false at the first command that fails.
static bool readings(void) {
    char data[MaxFrame], command[3] = {0, 0, 0};
    for (int s = 1; s <= sensors; ++s) {
        command[1] = (char)('0' + s);
        command[0] = 'P';
        if (transact(command, data, sizeof data) != 'A') return false;
        const double f = strtod(data, NULL);
        if (f == frequency[s]) continue;
        frequency[s] = f;
        command[0] = 'L';
        if (transact(command, data, sizeof data) != 'A') return false;
        command[0] = 'N';
        if (transact(command, data, sizeof data) != 'A') return false;
    }
    return transact("M", data, sizeof data) == 'A' && transact("O", data, sizeof data) == 'A';
}

static int lines(void) {
    char* text = NULL;
    size_t capacity = 0;
    ssize_t n;
    int failed = 0;
    while ((n = getline(&text, &capacity, stdin)) > 0) {
        while (n > 0 && (text[n - 1] == '\n' || text[n - 1] == '\r')) text[--n] = '\0';
        if (n == 0) continue;
        char data[MaxFrame];
        const char letter = transact(text, data, sizeof data);
        if (letter == 'A') {
            fputs(data, stdout);
            fputc('\n', stdout);
            if (!bare) fflush(stdout);
        } else {
            fprintf(stderr, "status %c\n", letter);
            failed = 1;
        }
    }
    free(text);
    fflush(stdout);
    return failed;
}

static int pollFor(double seconds) {
    const double end = nowSeconds(CLOCK_MONOTONIC) + seconds;
    double next = nowSeconds(CLOCK_MONOTONIC);
    char data[MaxFrame];
    while (next < end) {
        readings();
        transact("U?", data, sizeof data);
        next += 0.25;
        const double wait = next - nowSeconds(CLOCK_MONOTONIC);
        if (wait > 0) {
            struct timespec t = {(time_t)wait, (long)((wait - (double)(time_t)wait) * 1e9)};
            nanosleep(&t, NULL);
        }
    }
    // Its own CPU time, to the microsecond; time(1) counts in hundredths.
    printf("cpu %.6f wall %.6f\n", nowSeconds(CLOCK_PROCESS_CPUTIME_ID),
           seconds + nowSeconds(CLOCK_MONOTONIC) - end);
    return 0;
}

static int startup(int films) {
    char data[MaxFrame], command[4] = {'A', 0, '?', 0};
    for (int n = 1; n <= films; ++n) {
        command[1] = (char)(48 + n);
        if (transact(command, data, sizeof data) != 'A') return 1;
    }
    transact("B?", data, sizeof data);
    transact("C?", data, sizeof data);
    return readings() ? 0 : 1;
}

int main(int argc, char** argv) {
    const char *tcp = NULL, *serial = NULL;
    int baud = 19200, i = 1;
    for (; i < argc && argv[i][0] == '-'; ++i) {
        if (!strcmp(argv[i], "--tcp") && i + 1 < argc)
            tcp = argv[++i];
        else if (!strcmp(argv[i], "--serial") && i + 1 < argc)
            serial = argv[++i];
        else if (!strcmp(argv[i], "--baud") && i + 1 < argc)
            baud = atoi(argv[++i]);
        else if (!strcmp(argv[i], "--bare"))
            bare = true;
        else
            break;
    }
    if ((!tcp && !serial) || i >= argc) {
        fputs("usage: tamrix-cclient (--tcp HOST:PORT | --serial DEVICE [--baud N]) [--bare] "
              "lines | readings N | poll SECONDS | startup FILMS\n",
              stderr);
        return 64;
    }
    if (!(tcp ? openTcp(tcp) : openSerial(serial, baud)) || !identify()) {
        fputs("tamrix-cclient: no instrument\n", stderr);
        return 10;
    }
    const char* mode = argv[i];
    const char* arg = i + 1 < argc ? argv[i + 1] : "1";
    if (!strcmp(mode, "lines")) return lines();
    if (!strcmp(mode, "poll")) return pollFor(atof(arg));
    if (!strcmp(mode, "startup")) return startup(atoi(arg));
    if (!strcmp(mode, "readings")) {
        for (int k = atoi(arg); k > 0; --k) {
            const double t0 = nowSeconds(CLOCK_MONOTONIC);
            if (!readings()) return 1;
            printf("%.1f\n", (nowSeconds(CLOCK_MONOTONIC) - t0) * 1e6);
        }
        fflush(stdout);
        return 0;
    }
    fprintf(stderr, "tamrix-cclient: unknown mode %s\n", mode);
    return 64;
}
