#include "platform/qt/X11WindowStates.h"

#include <QGuiApplication>
#include <QScreen>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace merniks::qt {

struct X11WindowStates::Atoms {
    xcb_atom_t State = XCB_ATOM_NONE;
    xcb_atom_t MaximizedVert = XCB_ATOM_NONE;
    xcb_atom_t MaximizedHorz = XCB_ATOM_NONE;
    xcb_atom_t Fullscreen = XCB_ATOM_NONE;
};

namespace {

xcb_connection_t* Xcb(void* connection) {
    return static_cast<xcb_connection_t*>(connection);
}

xcb_atom_t Intern(xcb_connection_t* c, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    if (reply == nullptr)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

} // namespace

std::unique_ptr<X11WindowStates> X11WindowStates::For(QWidget* window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (window == nullptr || x11 == nullptr || x11->connection() == nullptr)
        return nullptr;
    xcb_connection_t* c = x11->connection();
    auto atoms = std::make_unique<Atoms>();
    atoms->State = Intern(c, "_NET_WM_STATE");
    atoms->MaximizedVert = Intern(c, "_NET_WM_STATE_MAXIMIZED_VERT");
    atoms->MaximizedHorz = Intern(c, "_NET_WM_STATE_MAXIMIZED_HORZ");
    atoms->Fullscreen = Intern(c, "_NET_WM_STATE_FULLSCREEN");
    if (atoms->State == XCB_ATOM_NONE)
        return nullptr;
    return std::unique_ptr<X11WindowStates>(new X11WindowStates(window, c, std::move(atoms)));
}

X11WindowStates::X11WindowStates(QWidget* window, void* connection, std::unique_ptr<Atoms> atoms)
    : Window(window), Connection(connection), Names(std::move(atoms)),
      Id(static_cast<std::uint32_t>(window->winId())), NormalSize(window->size()),
      NormalPlace(window->pos()) {
    qGuiApp->installNativeEventFilter(this);
}

X11WindowStates::~X11WindowStates() {
    qGuiApp->removeNativeEventFilter(this);
}

bool X11WindowStates::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (type != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
    if (property->window == Id && property->atom == Names->State)
        StateChanged();
    return false; // the toolkit sees it too
}

bool X11WindowStates::RefusedStateOn() const {
    xcb_connection_t* c = Xcb(Connection);
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(c, 0, Id, Names->State, XCB_ATOM_ATOM, 0, 32);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
    if (reply == nullptr)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    const int count = xcb_get_property_value_length(reply) / static_cast<int>(sizeof(xcb_atom_t));
    bool on = false;
    for (int i = 0; i < count; ++i)
        on = on || atoms[i] == Names->MaximizedVert || atoms[i] == Names->MaximizedHorz ||
             atoms[i] == Names->Fullscreen;
    std::free(reply);
    return on;
}

// The window manager is asked to remove the states, as any client asks it (EWMH).
void X11WindowStates::AskStatesBack() const {
    xcb_connection_t* c = Xcb(Connection);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const std::array<std::array<xcb_atom_t, 2>, 2> pairs{
        {{Names->MaximizedVert, Names->MaximizedHorz}, {Names->Fullscreen, XCB_ATOM_NONE}}};
    for (const auto& pair : pairs) {
        xcb_client_message_event_t request{};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = Id;
        request.type = Names->State;
        request.data.data32[0] = 0; // remove
        request.data.data32[1] = pair[0];
        request.data.data32[2] = pair[1];
        request.data.data32[3] = 1; // from an application
        xcb_send_event(c, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&request));
    }
    xcb_flush(c);
}

void X11WindowStates::StateChanged() {
    if (Window == nullptr)
        return;
    if (RefusedStateOn()) {
        // A window manager may give the new size and place before it sets the state: a size
        // that takes the screen, or a place with the frame above or left of it, came with the
        // state, and the one before is the window's.
        if (!Refusing && NearlyTheScreen(NormalSize) && EarlierSize.isValid()) {
            NormalSize = EarlierSize;
            NormalPlace = EarlierPlace;
        }
        if (!Refusing && OffTheScreen(NormalPlace))
            NormalPlace = EarlierPlace;
        Refusing = true;
        AskStatesBack();
    } else if (Refusing) {
        Refusing = false;
        TakeNormalGeometry();
    }
}

void X11WindowStates::TakeNormalGeometry() {
    Restored.start();
    Window->move(NormalPlace);
    Window->resize(NormalSize);
}

// Within a frame's title and borders of the screen's free area, on either side.
bool X11WindowStates::NearlyTheScreen(QSize size) const {
    const QScreen* screen = Window->screen();
    if (screen == nullptr)
        return false;
    const QRect free = screen->availableGeometry();
    return size.width() >= free.width() - FrameAllowance ||
           size.height() >= free.height() - FrameAllowance;
}

// The frame's corner above or left of the screen's free area, its title bar out of reach.
bool X11WindowStates::OffTheScreen(QPoint place) const {
    const QScreen* screen = Window->screen();
    if (screen == nullptr)
        return false;
    const QRect free = screen->availableGeometry();
    return place.x() < free.left() || place.y() < free.top();
}

// For a while after the normal geometry was taken back.
bool X11WindowStates::Settling() const {
    if (!Restored.isValid())
        return false;
    const qint64 since = Restored.elapsed();
    return since < SettleMs;
}

// A size or place is taken as normal only while the window is in no refused state; a window
// manager may give the maximised size before it sets the state, so the state is read each time.
void X11WindowStates::Resized() {
    if (Window == nullptr || Refusing)
        return;
    const QSize size = Window->size();
    if (Settling() && size != NormalSize && NearlyTheScreen(size)) {
        // A late size of the state just taken back is answered with the normal size again;
        // any other size is the user's or the program's own.
        Window->resize(NormalSize);
        return;
    }
    if (size != NormalSize && !RefusedStateOn()) {
        EarlierSize = NormalSize;
        EarlierPlace = NormalPlace;
        NormalSize = size;
    }
}

void X11WindowStates::Moved() {
    if (Window == nullptr || Refusing || Window->pos() == NormalPlace || Settling())
        return;
    if (!RefusedStateOn()) {
        EarlierPlace = NormalPlace;
        NormalPlace = Window->pos();
    }
}

} // namespace merniks::qt
