#pragma once

// The calls from the program into the page's half of the backend (dom.js), and the one wait.

#include "platform/DialogUnits.h"
#include "platform/FocusReturn.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace merniks::web {

enum class DomEventType { Command = 1, Close = 2, BoxEnded = 3, Abort = 4 };

struct DomEvent {
    DomEventType Type;
    int Handle; // the window it is for
    int Value;  // the command id
};

// A program starts on the page: events queued for an earlier one are dropped.
void DomStartProgram();
// Waits, giving the page its turns, until the user does something (the one asynchronous call).
DomEvent NextDomEvent();
// The next event if one is queued, without waiting.
std::optional<DomEvent> TakeDomEvent();

void DomCreateFrame(int handle, std::string_view title, int width, int height, bool maximizeBox);
// The frame's icon, 0xAARRGGBB row by row.
void DomSetIcon(int handle, int width, int height, const std::uint32_t* pixels);
void DomAddMenuItem(int handle, int commandId, std::string_view text);
// The menu bar's keyboard machine, which the page asks about each key.
void DomSetMenuKeys(int handle, void* keys);
void DomShowFrame(int handle);
// The size of the frame's client area, in CSS pixels.
PixelSize DomClientArea(int handle);
// The frame's outer size grows by this much.
void DomGrowFrame(int handle, int wider, int taller);
void DomDestroyFrame(int handle);

enum class DomDialogKind { Client = 0, Modal = 1 };
// `peer` is handed back by the page's key handler while the dialog exists.
// x, y: where a modal dialog's client area goes over the frame's client area.
void DomCreateDialog(int handle, void* peer, DomDialogKind kind, std::string_view caption,
                     int points, int x, int y, int cx, int cy);

struct DomControl {
    int Id, Kind;
    std::string_view Text;
    int X, Y, Cx, Cy;
    unsigned Style;
    int Group;   // index of the first control of its group
    bool Elides; // a text too long for it shows its start and "…"
};
void DomAddControl(int handle, const DomControl& control);

// What a reader is told of a control (template indices; -1 for none): a value's name, the text
// that labels it, the text that describes it.
struct DomAccessible {
    int Index;
    int Role; // AccessibleRole
    std::string_view Name;
    int LabelledBy, DescribedBy;
};
void DomDescribeControl(int handle, const DomAccessible& control);
// A group of controls for readers: a group box's members, or radio buttons a text names.
void DomAddReaderGroup(int handle, int box, int labelledBy, const std::vector<int>& members);
// A modal dialog's name and the texts that describe it.
void DomDescribeDialog(int handle, std::string_view name, const std::vector<int>& describedBy);
// The base units the dialog is laid out with, measured from the font the page really draws;
// none when the dialog is gone.
std::optional<BaseUnits> DomDialogUnits(int handle);
void DomFocusControl(int handle, int index);
// The control of the dialog that has the page's focus, with a text field's selection; none when
// the focus is elsewhere.
FocusSpot DomFocusSpot(int handle);
// Gives the control the focus unless it has it, and the selection to a text field; with none, as
// Tab would.
void DomGiveFocusBack(int handle, const FocusSpot& spot);
// Whether the control is shown and enabled.
bool DomTakesFocus(int handle, int index);
// The page's handle of the dialog that has the focus, or 0.
int DomFocusedDialog();
// The dialog of that handle, while it is there.
void* DomDialogPeer(int handle);
// Has a screen reader say this, through the dialog's live region.
void DomAnnounce(int handle, std::string_view text);
// Puts the text on the clipboard: the Clipboard API, or the copy command where it is refused.
void DomCopyToClipboard(std::string_view text);
void DomDestroyDialog(int handle);
void DomShowModal(int handle);
void DomCloseModal(int handle);

// okText: the button's text, from the program's resources.
void DomShowMessageBox(int handle, std::string_view text, std::string_view caption, int icon,
                       std::string_view okText);
void DomCloseMessageBox(int handle);

std::string DomText(int handle, int index);
void DomSetText(int handle, int index, std::string_view text);
bool DomIsChecked(int handle, int index);
void DomSetChecked(int handle, int index, bool checked);
void DomSetReadOnly(int handle, int index, bool readOnly);

// The end page's words, from the program's resources: what it says and its button.
void DomProgramEnded(int status, std::string_view ended, std::string_view runAgain);

} // namespace merniks::web
