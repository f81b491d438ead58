// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace tamrix {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Length of the longest prefix of s (from i) that forms a number; 0 when none.
qsizetype numberPrefix(QByteArrayView s, qsizetype i) {
    const qsizetype start = i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    qsizetype digits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        qsizetype j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && isDigit(s[j])) {
            while (j < s.size() && isDigit(s[j])) ++j;
            i = j;
        }
    }
    return i - start;
}

// Decimal exponent of the first significant digit of a number text (as numberPrefix accepts
// it); only its sign matters, so a long exponent saturates.
long long magnitude(QByteArrayView s) {
    qsizetype i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    long long intDigits = 0, firstAt = -1, position = 0;
    for (; i < s.size() && isDigit(s[i]); ++i, ++position) {
        if (firstAt < 0 && s[i] != '0') firstAt = position;
        ++intDigits;
    }
    if (i < s.size() && s[i] == '.')
        for (++i; i < s.size() && isDigit(s[i]); ++i, ++position)
            if (firstAt < 0 && s[i] != '0') firstAt = position;
    if (firstAt < 0) return std::numeric_limits<long long>::min(); // all zeros
    long long e = intDigits - firstAt - 1;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        const bool negative = i < s.size() && s[i] == '-';
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        long long x = 0;
        for (; i < s.size() && isDigit(s[i]); ++i) x = std::min(x * 10 + (s[i] - '0'), 1000000LL);
        e += negative ? -x : x;
    }
    return e;
}

// A text numberPrefix accepted, as a double; nullopt when it is too large for one.
std::optional<double> parse(QByteArrayView s) {
    std::string text(s.data(), size_t(s.size()));
    if (!text.empty() && text[0] == '+') text.erase(0, 1);
    double v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec == std::errc::result_out_of_range) {
        // Out of range one way or the other: too small is as good as 0, too large is no value.
        if (magnitude(s) > 0) return std::nullopt;
        return text[0] == '-' ? -0.0 : 0.0;
    }
    return v;
}

// Decimal digits of |v| rounded half away from zero to `decimals` places: returns the integer
// digits and fraction digits.
void roundedDigits(double v, int decimals, std::string& intPart, std::string& fracPart) {
    // Fixed notation of the largest double takes 309 digits.
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::fixed);
    std::string s(buf, r.ptr);
    const auto dot = s.find('.');
    std::string ip = dot == std::string::npos ? s : s.substr(0, dot);
    std::string fp = dot == std::string::npos ? std::string() : s.substr(dot + 1);
    bool up = fp.size() > size_t(decimals) && fp[size_t(decimals)] >= '5';
    fp.resize(size_t(decimals), '0');
    std::string digits = ip + fp;
    if (up) {
        int k = int(digits.size()) - 1;
        while (k >= 0 && digits[size_t(k)] == '9') digits[size_t(k--)] = '0';
        if (k < 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[size_t(k)];
    }
    intPart = digits.substr(0, digits.size() - size_t(decimals));
    fracPart = digits.substr(digits.size() - size_t(decimals));
    // Strip leading zeros of the integer part; the picture decides how many to show.
    const auto nz = intPart.find_first_not_of('0');
    intPart = nz == std::string::npos ? std::string() : intPart.substr(nz);
}

} // namespace

std::optional<double> leadingNumber(QByteArrayView text) {
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    const qsizetype n = numberPrefix(text, i);
    return n == 0 ? 0.0 : parse(text.sliced(i, n));
}

namespace {

QByteArrayView withoutNumberBlanks(QByteArrayView text) {
    qsizetype a = 0, b = text.size();
    while (a < b && isBlank(text[a])) ++a;
    while (b > a && isBlank(text[b - 1])) --b;
    return text.sliced(a, b - a);
}

} // namespace

bool isNumberText(QByteArrayView text) {
    const QByteArrayView core = withoutNumberBlanks(text);
    return !core.isEmpty() && numberPrefix(core, 0) == core.size();
}

std::optional<double> strictNumber(QByteArrayView text) {
    if (!isNumberText(text)) return std::nullopt;
    return parse(withoutNumberBlanks(text));
}

QString compactText(double v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, int(r.ptr - buf));
}

QString shortestText(double v) {
    if (v == 0) return QStringLiteral("0");
    // The shortest digits that read back as v, then written out in plain decimal: the
    // instrument reads no exponent.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    const std::string s(buf, r.ptr);
    const auto e = s.find('e');
    if (e == std::string::npos) return QString::fromStdString(s); // inf, nan
    const bool negative = s[0] == '-';
    std::string digits = s.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    const int point = std::stoi(s.substr(e + 1)) + 1; // digits before the decimal point
    std::string out = negative ? "-" : "";
    if (point <= 0)
        out += "0." + std::string(size_t(-point), '0') + digits;
    else if (size_t(point) >= digits.size())
        out += digits + std::string(size_t(point) - digits.size(), '0');
    else
        out += digits.substr(0, size_t(point)) + "." + digits.substr(size_t(point));
    return QString::fromStdString(out);
}

QString formatPicture(double v, QStringView picture) {
    const qsizetype dot = picture.indexOf(QLatin1Char('.'));
    const QStringView intPic = dot < 0 ? picture : picture.first(dot);
    const int decimals = dot < 0 ? 0 : int(picture.size() - dot - 1);
    const int minInt = int(intPic.count(QLatin1Char('0')));
    std::string ip, fp;
    roundedDigits(v, decimals, ip, fp);
    // A value that rounds to zero shows no sign.
    const bool nonZero = !ip.empty() || fp.find_first_not_of('0') != std::string::npos;
    if (ip.size() < size_t(minInt)) ip.insert(0, size_t(minInt) - ip.size(), '0');
    QString out;
    if (v < 0 && nonZero) out += QLatin1Char('-');
    out += QString::fromStdString(ip);
    if (decimals > 0) out += QLatin1Char('.') + QString::fromStdString(fp);
    return out;
}

QString fixedText(double v, int decimals) {
    return formatPicture(v, QString(QStringLiteral("0.") + QString(decimals, QLatin1Char('0'))));
}

qint16 toInt16(double v) {
    if (std::isnan(v)) return 0;
    const double r = std::nearbyint(v); // default rounding mode: halves to even
    if (r > std::numeric_limits<qint16>::max()) return std::numeric_limits<qint16>::max();
    if (r < std::numeric_limits<qint16>::min()) return std::numeric_limits<qint16>::min();
    return static_cast<qint16>(r);
}

double roundHalfEven(double v, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double scaled = v * scale;
    if (!std::isfinite(scaled)) return v;
    return std::nearbyint(scaled) / scale;
}

} // namespace tamrix
