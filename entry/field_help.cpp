#include "entry/field_help.h"

#include <array>
#include <string>
#include <vector>

#include "model/app_state.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "model/fluid_props.h"
#include "platform/text.h"

namespace {

constexpr int kSteam = 2; // sel of the fluid type

// A row of the condition and property tables: its maximum, nominal and
// minimum fields, the base field (or none) and the unit field (or none).
struct TableRow {
    int first, base, unit;
};
constexpr std::array<TableRow, 6> kRows = {{
    {fc::Flow, -1, fc::FlowUnit},
    {fc::Pres, -1, fc::PresUnit},
    {fc::Temp, -1, fc::TempUnit},
    {fc::DP, -1, fc::DPUnit},
    {fc::Density, fc::BaseDensity, fc::DensityUnit},
    {fc::Compress, fc::BaseCompress, -1},
}};
constexpr const char* kColumns[] = {"maximum", "nominal", "minimum"};

// The entries of a list, one after another; of a list of codes with their
// descriptions only the codes.
std::string choices(PickList list, bool codes) {
    std::string out;
    for (int i = 0; list && list[i]; ++i) {
        std::string entry(platform::trimmed(list[i]));
        if (codes) entry = entry.substr(0, entry.find(' '));
        if (!out.empty()) out += ", ";
        out += entry;
    }
    return out;
}

const TableRow* row_of(int n) {
    for (const TableRow& r : kRows)
        if ((n >= r.first && n <= r.first + 2) || n == r.base || n == r.unit) return &r;
    return nullptr;
}

std::string field_name(int n) {
    const ScreenField& f = FC_EDITBASE[n];
    std::string name(platform::trimmed(f.label ? f.label : ""));
    if (n == fc::PresKind) return name + ", gauge or absolute";
    if (const TableRow* r = row_of(n)) {
        if (n == r->unit) return name + " unit";
        if (n == r->base) return name + ", base";
        return name + ", " + kColumns[n - r->first];
    }
    return name;
}

// The unit a number of the field is read in, or empty when it has none.
std::string unit_of(int n) {
    if (n == fc::PipeSize || n == fc::ID || n == fc::Wall || n == fc::Width)
        return pipe_units == 1 ? "mm" : "in";
    const TableRow* r = row_of(n);
    if (!r || r->unit < 0) return "";
    std::string unit(platform::trimmed(FC_EDITBASE[r->unit].data));
    return unit.empty() ? "" : unit + ", as chosen in the Units column";
}

// What the Printers dialog's Port may be, and where the sheet then goes.
const std::vector<HelpLine> kPortForms = {
    {"LPT1:", "the default printer (LPT1, PRN and PRN: too); blanks around are ignored"},
    {"NAME", "the printer of that name (lpstat -p lists them)"},
    {"NAME.pdf", "a PDF file of the sheet, in the program's directory unless a full path"},
    {"/dev/...", "straight to that printer device, which must exist; a regular file, a "
                 "directory or a disk is refused"},
    {"!PORT", "the sheet as a PDF to that printer, frames and symbols as on the screen"},
};

} // namespace

std::vector<HelpLine> entry_field_help(int n) {
    const ScreenField& f = FC_EDITBASE[n];
    std::vector<HelpLine> lines{{"Field", field_name(n)}};
    if (f.menuptr) {
        lines.push_back(field_key_line(n == fc::Model ? FieldKey::ModelParts : FieldKey::List));
        if (n == fc::FluidName)
            lines.push_back({"Choices", "any name; the list offers " + choices(f.menuptr, false)});
        else
            lines.push_back({"Choices", choices(f.menuptr, n == fc::Model)});
    } else if (n == fc::Compress || n == fc::Compress + 1 || n == fc::Compress + 2 ||
               n == fc::BaseCompress || n == fc::CpCv) {
        lines.push_back({"Unit", "none, a ratio"});
    } else if (std::string unit = unit_of(n); !unit.empty()) {
        lines.push_back({"Unit", unit});
    }
    const TableRow* r = row_of(n);
    if (r && n == r->first) lines.push_back(field_key_line(FieldKey::CopyMaximum));
    if (n >= fc::Density && n <= fc::Density + 2 && FC_EDITBASE[fc::FluidType].sel == kSteam)
        lines.push_back(field_key_line(FieldKey::SteamDensity));
    if (n >= fc::Density && n <= fc::Density + 2 && liquid_water())
        lines.push_back(field_key_line(FieldKey::WaterDensity));
    return lines;
}

std::vector<HelpLine> dialog_field_help(const EditField* table, int c, int n) {
    const EditField& f = table[c];
    std::vector<HelpLine> lines;
    if (table == printer_table && c == printer_field::Port) return kPortForms;
    if (f.menuptr) {
        lines.push_back(field_key_line(FieldKey::List));
        lines.push_back({"Choices", choices(f.menuptr, false)});
    } else if (c + 1 < n && table[c + 1].menuptr && table[c + 1].row == f.row) {
        // A number with its unit field beside it, as in the base conditions.
        if (std::string unit(platform::trimmed(table[c + 1].data)); !unit.empty())
            lines.push_back({"Unit", unit + ", as chosen beside it"});
    }
    if (table == fluid_props_table && c != fp::Tables && c != fp::ViscosityUnit && c < n) {
        if (c != fp::ViscosityMax)
            lines.push_back({"Unit", std::string(platform::trimmed(table[fp::ViscosityUnit].data)) + ", as chosen above"});
        lines.push_back(field_key_line(FieldKey::Viscosity));
    }
    return lines;
}
