// The File commands: New, Open, Save, Save as, Close and Exit.

#include <cstring>
#include <string>

#include "entry/app_screen.h"
#include "entry/entry_layout.h"
#include "filesel/file_dialog.h"
#include "model/app_state.h"
#include "platform/files/disk.h"
#include "screen/cut_text.h"
#include "screen/insert_mode.h"
#include "screen/popups.h"
#include "screen/program_end.h"
#include "screen/screen.h"
#include "shell/commands.h"
#include "store/app_file.h"

namespace {

constexpr const char* kDiscardQuestion = "    Disgard changes to existing file?    ";
constexpr const char* kNotFound = "   File not found.   ";
constexpr const char* kNotSaved = "File error, changes not saved";
// Close without a name; the six TABs go to the screen as they are.
constexpr const char* kCloseHowTo =
    "   Choose \"Save as\" to save file, or \"New\" \t\t\t\t\t\t   to reset.   ";
static_assert(std::char_traits<char>::length(kCloseHowTo) == 64);

constexpr int kWritten = 1, kNotWritten = -1, kRead = 1, kNotOpened = 0;

// New painted row 25 over the editing mode's reversed colours.
void new_application() {
    app_new();
    app_changed = 0;
    draw_insert_indicator();
}

bool has_name() { return !untitled(app_file_name); }

// The name and directory of the application as a command found them: put back
// when the command did not read or write the file it chose, so that the next
// Save never writes over a file the user declined to overwrite.
class KeptFile {
public:
    KeptFile() : dir_(data_dir) { std::memcpy(name_, app_file_name, sizeof name_); }
    void put_back() const {
        std::memcpy(app_file_name, name_, sizeof name_);
        data_dir = dir_;
    }

private:
    char name_[kAppFileNameSize];
    std::string dir_;
};

bool discard_declined() {
    return app_changed == 1 && message_box(kDiscardQuestion, kMsgCancelFirst) == 0;
}

std::string full_path() {
    std::string path = data_dir;
    if (!path.ends_with('/')) path += '/';
    return path + platform::os_text(app_file_name);
}

// A write that failed is reported and leaves the changes flagged.
bool write_app_file(const std::string& path, int no_ask) {
    int r = app_file_write(path.c_str(), no_ask);
    if (r == kWritten) app_changed = 0;
    else if (r == kNotWritten) message_box(kNotSaved, kMsgOkOnly);
    return r == kWritten;
}

void open_command() {
    if (discard_declined()) return;
    const KeptFile kept;
    std::string path;
    while (choose_file(path)) {
        int r = app_file_read(path.c_str());
        if (r == kRead) {
            redraw_entry_screen();
            app_changed = 0;
            compute_env();
            std::memcpy(p_env, c_env, sizeof p_env);
            return;
        }
        // A rejected file has had its own message; the dialog comes back at once.
        if (r == kNotOpened) message_box(kNotFound, kMsgOkOnly);
    }
    kept.put_back();
}

void save_as_command() {
    const KeptFile kept;
    std::string path;
    if (choose_file(path) && !write_app_file(path, 0)) kept.put_back();
}

void save_command() {
    if (has_name()) write_app_file(full_path(), 1);
    else save_as_command();
}

void close_command() {
    if (!has_name()) {
        message_box(kCloseHowTo, kMsgOkOnly);
        return;
    }
    if (write_app_file(full_path(), 1)) new_application();
}

} // namespace

int choose_file(std::string& path) {
    char kept[kAppFileNameSize];
    std::memcpy(kept, app_file_name, sizeof kept);
    std::optional<std::string> name = file_dialog(app_file_name);
    if (!name || name->empty() || name->size() >= kAppFileNameSize) {
        std::memcpy(app_file_name, kept, sizeof kept);
        return 0;
    }
    std::memset(app_file_name, 0, kAppFileNameSize);
    std::memcpy(app_file_name, name->data(), name->size());
    path = full_path();
    return 1;
}

void show_file_name() {
    clear_chars(1, 65, 1, 15);
    put_text_cut(app_file_name, 1, 65, 15, menu_attr);
}

void file_command(int item) {
    switch (item) {
    case 0: // New
        if (discard_declined()) return;
        new_application();
        break;
    case 1: open_command(); break;
    case 2: save_command(); break;
    case 3: save_as_command(); break;
    case 4: close_command(); break;
    case 5: // Exit
        if (discard_declined()) return;
        quit_program();
    default:
        break;
    }
}
