// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProgramIcon.h"

#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <map>

namespace tamrix {

namespace {

// PNG files in the resources, one per square size, each read (as PNG, which Qt decodes
// itself) the first time it is asked for.
class LazyPngIcon : public QIconEngine {
public:
    // Keys are side lengths in pixels, values the resource paths. Nothing is read here, so
    // building the icon costs no decoding.
    explicit LazyPngIcon(std::map<int, QString> files) : m_files(std::move(files)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        // Icons are square, so the shorter side decides: a request for 40x20 is served as 20.
        const int side = std::min(size.width(), size.height());
        if (side <= 0 || m_files.empty()) return {};
        // The smallest size that is big enough, else the biggest: scaled down, never up.
        auto it = m_files.lower_bound(side);
        // Stepping back from the end is valid because an empty map has already returned. Side 20
        // finds 24; side 200 finds nothing and falls back to 128.
        if (it == m_files.end()) --it;
        // Kept under the file's size, not the requested one, so requests for 20 and 22 share the
        // decoded 24. A failed read leaves the entry null and is tried again at the next request.
        QPixmap& p = m_decoded[it->first];
        if (p.isNull()) {
            QImageReader reader(it->second, "png");
            // Else every image format plugin is loaded to be asked whether it reads the file.
            reader.setAutoDetectImageFormat(false);
            p = QPixmap::fromImage(reader.read());
        }
        QPixmap shown = p.width() > side
                            ? p.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                            : p;
        return mode == QIcon::Disabled ? disabled(shown) : shown;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        // The rectangle is in logical units: at a ratio of 2, a 24x24 one asks for 48 pixels,
        // which are then drawn into those 24 units.
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        const QPixmap p = pixmap(rect.size() * dpr, mode, state);
        if (!p.isNull()) painter->drawPixmap(rect, p);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        if (side <= 0 || m_files.empty()) return {};
        // The map is ordered, so its last key is the biggest size: 200 is answered with 128, 20
        // with 20.
        const int shown = std::min(side, m_files.rbegin()->first);
        return {shown, shown};
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const auto& f : m_files) sizes << QSize(f.first, f.first);
        return sizes;
    }

    bool isNull() override { return m_files.empty(); }
    QString key() const override { return QStringLiteral("tamrix-lazy-png"); }
    QIconEngine* clone() const override { return new LazyPngIcon(*this); }

private:
    static QPixmap disabled(const QPixmap& p) {
        // ARGB32 is not premultiplied, so alpha can be halved without touching the colour: opaque
        // red becomes grey 87 with alpha 127.
        QImage grey = p.toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < grey.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
            for (int x = 0; x < grey.width(); ++x) {
                const int g = qGray(line[x]);
                line[x] = qRgba(g, g, g, qAlpha(line[x]) / 2);
            }
        }
        return QPixmap::fromImage(grey);
    }

    std::map<int, QString> m_files;
    std::map<int, QPixmap> m_decoded;
};

} // namespace

QIcon programIcon() {
    std::map<int, QString> files;
    for (int size : {16, 24, 32, 48, 64, 128})
        files[size] = QStringLiteral(":/icons/tamrix-comm-%1.png").arg(size);
    // The QIcon takes ownership of the engine.
    return QIcon::fromTheme(QStringLiteral("tamrix-comm"), QIcon(new LazyPngIcon(files)));
}

} // namespace tamrix
