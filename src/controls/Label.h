#pragma once

#include <QLabel>

// A one-line caption that sizes itself to its text. The text is never read as markup: an "&"
// underlines the character after it and "&&" shows one "&", as on a button.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(const QString& caption, QWidget* parent = nullptr);

    [[nodiscard]] QString caption() const { return text(); }
    // Sets the text and resizes the label to it, keeping its top-left corner.
    void setCaption(const QString& caption);

    void setTextColor(const QColor& color);
    void setBackgroundColor(const QColor& color);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
};
