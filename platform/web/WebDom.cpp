/*
 * Carries calls from C++ into the page's MerniksDom object and brings its answers back. Each Dom
 * function wraps one or two merniks_dom_ functions whose bodies are JavaScript, turning string
 * views, vectors, enums and bools into plain numbers and pointers. Answers of more than one number
 * are written through an out pointer into a local array of the wrapper. Apart from the wait in
 * NextDomEvent the calls are synchronous, so the page gets no turn of its own during them. Windows
 * are named by handle and controls by their index in the dialog.
 */
#include "platform/web/WebDom.h"

#include <emscripten/emscripten.h>

// Strings cross as pointer and byte length; the page's half decodes them as UTF-8.

// clang-format off
EM_ASYNC_JS(void, merniks_dom_next_event, (int* out), {
    const event = await MerniksDom.nextEvent();
    HEAP32[out >> 2] = event.type;
    HEAP32[(out >> 2) + 1] = event.handle;
    HEAP32[(out >> 2) + 2] = event.value;
});
EM_JS(void, merniks_dom_start_program, (), { MerniksDom.startProgram(); });
// HEAP32 is indexed in ints, not bytes, hence the shift by 2: an out address of 4096 gives
// elements 1024, 1025 and 1026, which are bytes 4096, 4100 and 4104. The order type, handle, value
// must match the one TakeDomEvent reads. With no event the array is left untouched and 0 is
// returned.
EM_JS(int, merniks_dom_take_event, (int* out), {
    const event = MerniksDom.takeEvent();
    if (!event)
        return 0;
    HEAP32[out >> 2] = event.type;
    HEAP32[(out >> 2) + 1] = event.handle;
    HEAP32[(out >> 2) + 2] = event.value;
    return 1;
});
// UTF8ToString gets the byte length because the text comes from a string_view, which need not end
// in a zero byte. Without the length it would read on past the text.
EM_JS(void, merniks_dom_create_frame, (int handle, const char* title, int length, int w, int h,
                                      int maximizeBox), {
    MerniksDom.createFrame(handle, UTF8ToString(title, length), w, h, maximizeBox !== 0);
});
// HEAPU32 keeps the pixels unsigned: an opaque black 0xFF000000 arrives as 4278190080, not as a
// negative number. The subarray is only a view of the program's memory, so Array.from copies it
// and the page may keep the result after the caller frees the pixels. A 16 by 16 icon takes 256
// elements.
EM_JS(void, merniks_dom_set_icon, (int handle, int w, int h, const std::uint32_t* pixels), {
    MerniksDom.setIcon(handle, w, h, Array.from(HEAPU32.subarray(pixels >> 2, (pixels >> 2) + w * h)));
});
EM_JS(void, merniks_dom_add_menu_item, (int handle, int id, const char* text, int length), {
    MerniksDom.addMenuItem(handle, id, UTF8ToString(text, length));
});
// The pointer reaches the page as a plain number, which does not keep the object alive.
EM_JS(void, merniks_dom_set_menu_keys, (int handle, void* keys),
      { MerniksDom.setMenuKeys(handle, keys); });
EM_JS(void, merniks_dom_show_frame, (int handle), { MerniksDom.showFrame(handle); });
// Returns 0 and writes nothing when the page has no area to give, so the caller's initial values
// stand.
EM_JS(int, merniks_dom_client_area, (int handle, int* out), {
    const area = MerniksDom.clientArea(handle);
    if (!area)
        return 0;
    HEAP32[out >> 2] = area[0];
    HEAP32[(out >> 2) + 1] = area[1];
    return 1;
});
EM_JS(void, merniks_dom_grow_frame, (int handle, int wider, int taller), {
    MerniksDom.growFrame(handle, wider, taller);
});
EM_JS(int, merniks_dom_dialog_units, (int handle, int* out), {
    const units = MerniksDom.dialogUnits(handle);
    if (!units)
        return 0;
    HEAP32[out >> 2] = units.x;
    HEAP32[(out >> 2) + 1] = units.y;
    return 1;
});
EM_JS(void, merniks_dom_destroy_frame, (int handle), { MerniksDom.destroyFrame(handle); });
EM_JS(void, merniks_dom_create_dialog, (int handle, void* peer, int kind, const char* caption,
                                        int length, int points, int x, int y, int cx, int cy), {
    MerniksDom.createDialog(handle, peer, kind, UTF8ToString(caption, length), points, x, y, cx,
                            cy);
});
// The page gets one object whose property names come from the parameter names, so renaming a
// parameter here changes what addControl sees. A style with its top bit set arrives as a negative
// number, since JavaScript receives 32-bit integers as signed; bitwise tests on it still work.
EM_JS(void, merniks_dom_add_control, (int handle, int id, int kind, const char* text, int length,
                                      int x, int y, int cx, int cy, unsigned style, int group,
                                      bool elides), {
    MerniksDom.addControl(handle, {
        id, kind, text: UTF8ToString(text, length), x, y, cx, cy, style, group, elides
    });
});
// An empty string_view may carry a null pointer, which UTF8ToString turns into an empty string.
EM_JS(void, merniks_dom_describe_control, (int handle, int index, int role, const char* name,
                                           int length, int labelledBy, int describedBy), {
    MerniksDom.describeControl(handle, index, {
        role, name: UTF8ToString(name, length), labelledBy, describedBy
    });
});
// The members are copied out of the program's memory, as the vector behind them belongs to the
// caller and may be gone after the call. A count of 0 gives an empty array.
EM_JS(void, merniks_dom_add_reader_group, (int handle, int box, int labelledBy,
                                           const int* members, int count), {
    MerniksDom.addReaderGroup(handle, box, labelledBy,
                              Array.from(HEAP32.subarray(members >> 2, (members >> 2) + count)));
});
EM_JS(void, merniks_dom_describe_dialog, (int handle, const char* name, int length,
                                          const int* texts, int count), {
    MerniksDom.describeDialog(handle, UTF8ToString(name, length),
                              Array.from(HEAP32.subarray(texts >> 2, (texts >> 2) + count)));
});
EM_JS(void, merniks_dom_focus_control, (int handle, int index), {
    MerniksDom.focusControl(handle, index);
});
// Fills all three values each time: control index, selection start and selection end.
EM_JS(void, merniks_dom_focus_spot, (int handle, int* out), {
    const spot = MerniksDom.focusSpot(handle);
    HEAP32[out >> 2] = spot[0];
    HEAP32[(out >> 2) + 1] = spot[1];
    HEAP32[(out >> 2) + 2] = spot[2];
});
EM_JS(void, merniks_dom_give_focus_back, (int handle, int index, int start, int end), {
    MerniksDom.giveFocusBack(handle, index, start, end);
});
EM_JS(int, merniks_dom_takes_focus, (int handle, int index), {
    return MerniksDom.takesFocus(handle, index) ? 1 : 0;
});
EM_JS(int, merniks_dom_focused_dialog, (), { return MerniksDom.focusedDialog(); });
EM_JS(void*, merniks_dom_dialog_peer, (int handle), { return MerniksDom.dialogPeer(handle); });
EM_JS(void, merniks_dom_announce, (int handle, const char* text, int length), {
    MerniksDom.announce(handle, UTF8ToString(text, length));
});
EM_JS(void, merniks_dom_destroy_dialog, (int handle), { MerniksDom.destroyDialog(handle); });
EM_JS(void, merniks_dom_show_modal, (int handle), { MerniksDom.showModal(handle); });
EM_JS(void, merniks_dom_close_modal, (int handle), { MerniksDom.closeModal(handle); });
EM_JS(void, merniks_dom_show_message_box, (int handle, const char* text, int length,
                                           const char* caption, int captionLength, int icon,
                                           const char* ok, int okLength), {
    MerniksDom.showMessageBox(handle, UTF8ToString(text, length),
                              UTF8ToString(caption, captionLength), icon,
                              UTF8ToString(ok, okLength));
});
EM_JS(void, merniks_dom_close_message_box, (int handle), { MerniksDom.closeMessageBox(handle); });
// Counts UTF-8 bytes without the closing zero, so the buffer for merniks_dom_text needs one byte
// more.
EM_JS(int, merniks_dom_text_size, (int handle, int index), {
    return lengthBytesUTF8(MerniksDom.text(handle, index));
});
// Writes at most size bytes, the closing zero included, and cuts a longer text short.
EM_JS(void, merniks_dom_text, (int handle, int index, char* buffer, int size), {
    stringToUTF8(MerniksDom.text(handle, index), buffer, size);
});
EM_JS(void, merniks_dom_set_text, (int handle, int index, const char* text, int length), {
    MerniksDom.setText(handle, index, UTF8ToString(text, length));
});
EM_JS(int, merniks_dom_is_checked, (int handle, int index), {
    return MerniksDom.isChecked(handle, index) ? 1 : 0;
});
EM_JS(void, merniks_dom_set_checked, (int handle, int index, int checked), {
    MerniksDom.setChecked(handle, index, checked !== 0);
});
EM_JS(void, merniks_dom_set_read_only, (int handle, int index, int readOnly), {
    MerniksDom.setReadOnly(handle, index, readOnly !== 0);
});
EM_JS(void, merniks_dom_program_ended, (int status, const char* ended, int endedLength,
                                        const char* again, int againLength), {
    MerniksDom.programEnded(status, UTF8ToString(ended, endedLength),
                            UTF8ToString(again, againLength));
});
EM_JS(void, merniks_dom_copy_to_clipboard, (const char* text, int length), {
    MerniksDom.copyToClipboard(UTF8ToString(text, length));
});
// clang-format on

namespace merniks::web {

namespace {

// Counts bytes, not characters: "é" in UTF-8 gives 2. The page's side expects exactly this number.
int Length(std::string_view text) {
    return static_cast<int>(text.size());
}

} // namespace

// Suspends the program until the page has an event. The page runs meanwhile and can call the
// program's exported functions, so state they touch may have changed when this returns.
DomEvent NextDomEvent() {
    int fields[3] = {};
    merniks_dom_next_event(fields);
    return {static_cast<DomEventType>(fields[0]), fields[1], fields[2]};
}

void DomStartProgram() {
    merniks_dom_start_program();
}

// Does not suspend, so an empty queue is told at once by nullopt.
std::optional<DomEvent> TakeDomEvent() {
    int fields[3] = {};
    if (merniks_dom_take_event(fields) == 0)
        return std::nullopt;
    return DomEvent{static_cast<DomEventType>(fields[0]), fields[1], fields[2]};
}

void DomCreateFrame(int handle, std::string_view title, int width, int height, bool maximizeBox) {
    merniks_dom_create_frame(handle, title.data(), Length(title), width, height,
                             maximizeBox ? 1 : 0);
}

void DomSetIcon(int handle, int width, int height, const std::uint32_t* pixels) {
    merniks_dom_set_icon(handle, width, height, pixels);
}

void DomAddMenuItem(int handle, int commandId, std::string_view text) {
    merniks_dom_add_menu_item(handle, commandId, text.data(), Length(text));
}

void DomSetMenuKeys(int handle, void* keys) {
    merniks_dom_set_menu_keys(handle, keys);
}

void DomShowFrame(int handle) {
    merniks_dom_show_frame(handle);
}

void DomDestroyFrame(int handle) {
    merniks_dom_destroy_frame(handle);
}

// The page's yes or no is not looked at: with no area the zeros stay, and the caller gets a size
// of 0 by 0.
PixelSize DomClientArea(int handle) {
    int size[2] = {};
    merniks_dom_client_area(handle, size);
    return {size[0], size[1]};
}

void DomGrowFrame(int handle, int wider, int taller) {
    merniks_dom_grow_frame(handle, wider, taller);
}

// Unlike DomClientArea, it tells a missing answer apart with nullopt, so zeros never pass for
// measured units.
std::optional<BaseUnits> DomDialogUnits(int handle) {
    int units[2] = {};
    if (merniks_dom_dialog_units(handle, units) == 0)
        return std::nullopt;
    return BaseUnits{units[0], units[1]};
}

// The peer must be passed as the very type it is later cast back to: DomDialogPeer returns it as
// void*, and with several base classes a pointer to another base could be a different address.
void DomCreateDialog(int handle, void* peer, DomDialogKind kind, std::string_view caption,
                     int points, int x, int y, int cx, int cy) {
    merniks_dom_create_dialog(handle, peer, static_cast<int>(kind), caption.data(), Length(caption),
                              points, x, y, cx, cy);
}

void DomAddControl(int handle, const DomControl& c) {
    merniks_dom_add_control(handle, c.Id, c.Kind, c.Text.data(), Length(c.Text), c.X, c.Y, c.Cx,
                            c.Cy, c.Style, c.Group, c.Elides);
}

void DomDescribeControl(int handle, const DomAccessible& c) {
    merniks_dom_describe_control(handle, c.Index, c.Role, c.Name.data(), Length(c.Name),
                                 c.LabelledBy, c.DescribedBy);
}

void DomAddReaderGroup(int handle, int box, int labelledBy, const std::vector<int>& members) {
    merniks_dom_add_reader_group(handle, box, labelledBy, members.data(),
                                 static_cast<int>(members.size()));
}

void DomDescribeDialog(int handle, std::string_view name, const std::vector<int>& describedBy) {
    merniks_dom_describe_dialog(handle, name.data(), Length(name), describedBy.data(),
                                static_cast<int>(describedBy.size()));
}

void DomFocusControl(int handle, int index) {
    merniks_dom_focus_control(handle, index);
}

// A negative start means that no text field has the focus, and the selection is then left out. So
// {4, -1, -1} becomes control 4 without a selection, and {4, 2, 7} control 4 with the selection
// from 2 to 7.
FocusSpot DomFocusSpot(int handle) {
    int spot[3] = {-1, -1, -1}; // index, selection start and end (-1: no text field)
    merniks_dom_focus_spot(handle, spot);
    if (spot[1] < 0)
        return {spot[0], std::nullopt};
    return {spot[0], TextSelection{spot[1], spot[2]}};
}

// The reverse of DomFocusSpot: a missing selection goes out as -1 for both start and end.
void DomGiveFocusBack(int handle, const FocusSpot& spot) {
    merniks_dom_give_focus_back(handle, spot.Control, spot.Selection ? spot.Selection->Start : -1,
                                spot.Selection ? spot.Selection->End : -1);
}

bool DomTakesFocus(int handle, int index) {
    return merniks_dom_takes_focus(handle, index) != 0;
}

int DomFocusedDialog() {
    return merniks_dom_focused_dialog();
}

void* DomDialogPeer(int handle) {
    return merniks_dom_dialog_peer(handle);
}

void DomCopyToClipboard(std::string_view text) {
    merniks_dom_copy_to_clipboard(text.data(), Length(text));
}

void DomAnnounce(int handle, std::string_view text) {
    merniks_dom_announce(handle, text.data(), Length(text));
}

void DomDestroyDialog(int handle) {
    merniks_dom_destroy_dialog(handle);
}

void DomShowModal(int handle) {
    merniks_dom_show_modal(handle);
}

void DomCloseModal(int handle) {
    merniks_dom_close_modal(handle);
}

void DomShowMessageBox(int handle, std::string_view text, std::string_view caption, int icon,
                       std::string_view okText) {
    merniks_dom_show_message_box(handle, text.data(), Length(text), caption.data(), Length(caption),
                                 icon, okText.data(), Length(okText));
}

void DomCloseMessageBox(int handle) {
    merniks_dom_close_message_box(handle);
}

// Reads the text in two calls, first its size and then its bytes. Both are synchronous, so the
// user cannot type between them and the size still fits. For "né" the size is 3, the buffer 4
// bytes and the returned string 3.
std::string DomText(int handle, int index) {
    const int size = merniks_dom_text_size(handle, index);
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    merniks_dom_text(handle, index, text.data(), size + 1);
    // Drops the closing zero that stringToUTF8 wrote, which would otherwise count as part of the
    // text.
    text.resize(static_cast<std::size_t>(size));
    return text;
}

void DomSetText(int handle, int index, std::string_view text) {
    merniks_dom_set_text(handle, index, text.data(), Length(text));
}

bool DomIsChecked(int handle, int index) {
    return merniks_dom_is_checked(handle, index) != 0;
}

void DomSetChecked(int handle, int index, bool checked) {
    merniks_dom_set_checked(handle, index, checked ? 1 : 0);
}

void DomSetReadOnly(int handle, int index, bool readOnly) {
    merniks_dom_set_read_only(handle, index, readOnly ? 1 : 0);
}

void DomProgramEnded(int status, std::string_view ended, std::string_view runAgain) {
    merniks_dom_program_ended(status, ended.data(), Length(ended), runAgain.data(),
                              Length(runAgain));
}

} // namespace merniks::web
