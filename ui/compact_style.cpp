/*
 * Overrides a few of the base style's measurements and its group box drawing, and passes the rest
 * on to QProxyStyle. The overrides lean on each other: the alignment hint and the shifted label
 * rectangle settle where the caption stands, drawComplexControl cuts that same rectangle out of
 * the frame, and the base style's group box drawing comes back through drawPrimitive for the frame
 * line. One instance, made on first use, is shared by the widgets given to UseCompactStyle.
 */
#include "ui/compact_style.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionGroupBox>
#include <QWidget>
#include <qdrawutil.h>

namespace {

constexpr int RadioIndicatorSize = 11;
constexpr int TabHorizontalSpace = 6;
constexpr int CaptionIndent = 6;

class CompactStyle : public QProxyStyle {
  public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        switch (metric) {
        case PM_TabBarTabHSpace:
            return TabHorizontalSpace;
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
            return RadioIndicatorSize;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                         const QWidget* widget) const override {
        QRect rect = QProxyStyle::subControlRect(control, option, subControl, widget);
        // The caption stands inside the frame's corner, as on the classic window frame.
        if (control == CC_GroupBox && subControl == SC_GroupBoxLabel)
            rect.translate(CaptionIndent, 0);
        return rect;
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        // The frame starts at the caption's middle instead of below it.
        if (hint == SH_GroupBox_TextLabelVerticalAlignment)
            return Qt::AlignVCenter;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        // Fusion places the frame a whole caption height (and more) below the
        // top, across the first row inside; here its line runs through the
        // caption's middle, drawn with Fusion's own frame picture.
        static const QPixmap frame(
            QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"));
        // Without the picture, or without a widget to measure, the base style draws the frame in
        // its own way.
        if (element == PE_FrameGroupBox && !frame.isNull() && widget) {
            // With a font 13 pixels high, top is 6: the frame starts at y 6 and is 6 pixels
            // shorter than the widget, so its lower edge stays at the widget's bottom.
            const int top = option->fontMetrics.height() / 2;
            qDrawBorderPixmap(painter, QRect(0, top, widget->width(), widget->height() - top),
                              QMargins(6, 6, 6, 6), frame);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        // A group box without a title has no caption to keep clear, so the base style draws it
        // whole.
        if (control != CC_GroupBox || !box || box->text.isEmpty()) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        // The frame line passes behind the caption, not through it.
        const QRect caption =
            subControlRect(CC_GroupBox, box, SC_GroupBoxLabel, widget).adjusted(-2, 0, 2, 0);
        // Drawn in two passes, because the clip that keeps the frame line off the caption would
        // cut away the caption's text as well: first everything but the label, then the label
        // alone with the clip restored.
        QStyleOptionGroupBox frame(*box);
        frame.subControls &= ~SC_GroupBoxLabel;
        painter->save();
        painter->setClipRegion(QRegion(box->rect).subtracted(caption));
        QProxyStyle::drawComplexControl(control, &frame, painter, widget);
        painter->restore();
        QStyleOptionGroupBox label(*box);
        label.subControls = SC_GroupBoxLabel;
        QProxyStyle::drawComplexControl(control, &label, painter, widget);
    }
};

} // namespace

void UseCompactStyle(QWidget* widget) {
    // QWidget::setStyle takes no ownership, so the application object owns the style; the first
    // call must therefore come after the QApplication is made.
    static CompactStyle* const style = [] {
        auto* s = new CompactStyle;
        s->setParent(qApp);
        return s;
    }();
    widget->setStyle(style);
}
