#pragma once

#include <QLabel>

// A raised panel that shows one line of text centred on its face, or holds other controls.
class Panel : public QLabel {
    Q_OBJECT
public:
    explicit Panel(QWidget* parent = nullptr);

    [[nodiscard]] QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }

    void setFaceColor(const QColor& color);
};
