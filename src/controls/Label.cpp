#include "Label.h"

#include <QEvent>
#include <QPainter>

namespace {
constexpr int textFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextSingleLine;
}

Label::Label(const QString& caption, QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setCaption(caption);
}

void Label::setCaption(const QString& caption)
{
    setText(caption);
    resize(sizeHint());
}

void Label::setTextColor(const QColor& color)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, color);
    setPalette(palette);
}

void Label::setBackgroundColor(const QColor& color)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, color);
    setPalette(palette);
    setAutoFillBackground(true);
}

QSize Label::sizeHint() const { return fontMetrics().size(textFlags, text()); }

QSize Label::minimumSizeHint() const { return sizeHint(); }

void Label::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(rect(), textFlags, text());
}

void Label::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    // A new font (or a new screen's metrics) changes the text's size.
    if (event->type() == QEvent::FontChange)
        resize(sizeHint());
}
