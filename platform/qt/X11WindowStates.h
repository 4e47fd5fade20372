#pragma once

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <cstdint>
#include <memory>

namespace merniks::qt {

// A window that is never maximised, under X11: a window manager may still maximise it, on both
// sides or one, or make it full screen, on its own (a key binding, a title-bar button, a tool
// such as wmctrl), and the toolkit reports only some of those. Each such state is asked back at
// once, and the window then takes its last normal geometry again.
class X11WindowStates final : public QAbstractNativeEventFilter {
public:
    // Null where the window is not an X11 one.
    static std::unique_ptr<X11WindowStates> For(QWidget* window);
    ~X11WindowStates() override;
    X11WindowStates(const X11WindowStates&) = delete;
    X11WindowStates& operator=(const X11WindowStates&) = delete;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

    // The window's own reports of its geometry.
    void Resized();
    void Moved();

private:
    struct Atoms;
    X11WindowStates(QWidget* window, void* connection, std::unique_ptr<Atoms> atoms);
    void StateChanged();
    bool RefusedStateOn() const;
    void AskStatesBack() const;
    void TakeNormalGeometry();
    bool Settling() const;
    bool NearlyTheScreen(QSize size) const;
    bool OffTheScreen(QPoint place) const;

    QPointer<QWidget> Window;
    void* Connection; // the xcb connection, kept opaque to the header's readers
    std::unique_ptr<Atoms> Names;
    std::uint32_t Id;
    QSize NormalSize;   // the size last held in no refused state
    QPoint NormalPlace; // the frame's place then
    QSize EarlierSize;  // and the ones before
    QPoint EarlierPlace;
    static constexpr int FrameAllowance = 80; // pixels of a frame's title bar and borders
    bool Refusing = false;  // a refused state is on; the next normal state restores
    QElapsedTimer Restored; // since the normal geometry was taken back
    // For this long after, sizes the window manager gives are answered with the normal one.
    static constexpr qint64 SettleMs = 1000;
    QSize Target; // the normal geometry to take back
    QPoint PlaceTarget;
};

} // namespace merniks::qt
