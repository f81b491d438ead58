// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/NumberText.h"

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

double parse(QByteArrayView s) {
    std::string text(s.data(), size_t(s.size()));
    if (!text.empty() && text[0] == '+') text.erase(0, 1);
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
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

double leadingNumber(QByteArrayView text) {
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    const qsizetype n = numberPrefix(text, i);
    return n == 0 ? 0.0 : parse(text.sliced(i, n));
}

std::optional<double> strictNumber(QByteArrayView text) {
    qsizetype a = 0, b = text.size();
    while (a < b && isBlank(text[a])) ++a;
    while (b > a && isBlank(text[b - 1])) --b;
    const QByteArrayView core = text.sliced(a, b - a);
    if (core.isEmpty() || numberPrefix(core, 0) != core.size()) return std::nullopt;
    return parse(core);
}

QString shortestText(double v) {
    if (v == 0) return QStringLiteral("0");
    char buf[400];
    const auto fmt = std::fabs(v) < 1e15 && std::fabs(v) >= 1e-6 ? std::chars_format::fixed
                                                                 : std::chars_format::general;
    auto r = std::to_chars(buf, buf + sizeof buf, v, fmt);
    return QString::fromLatin1(buf, int(r.ptr - buf));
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
    return std::nearbyint(v * scale) / scale;
}

} // namespace tamrix
