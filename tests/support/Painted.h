#pragma once
// What a Qt Quick test's window actually draws, for the QML singleton `Painted` (module
// QuenmoraTest, registered for every Qt Quick test folder by QuickTestMain.cpp):
//
//   compare(Painted.problem(button), "")            // its label can be read
//   compare(Painted.problem(card, stageLabel), "")
//   compare(Painted.outside(text, pill), "")        // drawn inside the pill
//   Painted.save(item, "/tmp/item.png")             // a look at it while debugging
//   compare(Painted.drawnText(entry), "Rice & Biryani")   // the text it draws
//   verify(Painted.frame(view))                     // what changed is laid out and drawn
//
// Each check grabs the window as drawn now (a synchronous render), so it sees what the user sees.
// The tests run on the offscreen platform, whose renderer is Qt Quick's software one: what only a
// shader draws (the style's elevation shadows, with the backgrounds of its dialogs and raised
// buttons) is missing from the grab.
#include <QtCore/QObject>
#include <QtCore/QString>

class QQuickItem;

namespace quenmora::test {

class Painted : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // "" when the label (a Text or Label; the control's contentItem when none is given) is drawn
    // so it can be read: visible, of non-zero size, not clipped away, and a clear number of its
    // pixels differ from the control's background around it. Otherwise what is wrong.
    Q_INVOKABLE QString problem(QQuickItem *control, QQuickItem *label = nullptr) const;
    // "" when the item's scene rectangle (for a text, also the text as laid out, which may run
    // past the item) lies inside the container's; otherwise where it sticks out.
    Q_INVOKABLE QString outside(QQuickItem *item, QQuickItem *container) const;
    // The first shown text (a Text, Label or a style's own text) drawn by the item or inside it,
    // its children searched in order, depth first; null when there is none.
    Q_INVOKABLE QQuickItem *text(QQuickItem *item) const;
    // The characters that text lays out. A style's own label reads its `text` back as given while
    // it lays out less (an "&" taken as a shortcut mark): this is what the text item itself holds.
    Q_INVOKABLE QString drawnText(QQuickItem *item) const;
    // Asks the item's window for a frame and waits until it is drawn: what changed before the call
    // (a size, a position, a list scrolled) is then laid out and shown. TestCase's
    // waitForRendering waits for a frame that nothing asked for, so with nothing changed it sits out
    // its whole timeout and returns false unnoticed. Whether the frame came within timeout ms.
    Q_INVOKABLE bool frame(QQuickItem *item, int timeout = 5000) const;
    // Saves the item's part of the window as drawn now; whether it was written.
    Q_INVOKABLE bool save(QQuickItem *item, const QString &path) const;
};

}  // namespace quenmora::test
