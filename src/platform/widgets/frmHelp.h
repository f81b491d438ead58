// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class frmHelp;
}

namespace tamrix {

// The window the user manual is read in: its pages with their links, Contents, Back and
// Forward.
class frmHelp : public QWidget {
    Q_OBJECT
public:
    explicit frmHelp(QWidget* parent = nullptr);
    ~frmHelp() override;

    // Shows the page (a local HTML file) and remembers it as the contents page.
    void showContents(const QString& page);
    QString currentPage() const;

private:
    void showTitle();

    std::unique_ptr<Ui::frmHelp> ui;
};

} // namespace tamrix
