// vuvgen: writes GEN.bin, SAT.bin, CON.bin and ERR.bin of one data set (raw little-endian float32 arrays in
// table order) and the constants of its fluid class, and prints single records or rows for inspection.
#include "cli.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "constants.h"
#include "eos_detail.h"
#include "tables.h"

namespace vuvgen {
namespace {

// Turns a command line into printed records for inspection, a JSON sample or the full set of
// binary tables. cli_main parses everything first, so a malformed command stops before the model
// is fetched, then runs the requested actions in a fixed order: flash, print, JSON, full build.
// Printing and the JSON sample fill just the rows they need through tables_for_rows, while the
// binary files and the constants share one build_tables result. The array layout is known to view
// and record alone, and failures travel as exceptions that cli_main turns into the exit status.
constexpr const char *kUsage = "usage: vuvgen [--dataset original|current] [--threads N] [--out DIR]\n"
                               "              [--constants FILE] [--dump-json FILE]\n"
                               "              [--print-record ROW COL] [--print-row ROW] [--table GEN|SAT|CON|ERR]\n"
                               "              [--flash P H liquid|vapour]\n";

// Borrows an array and its names without owning them: data points into the Tables given to view,
// so that object must outlive the view.
struct TableView {
    const std::vector<float> *data;
    int cols, fields;
    const char *const *names;
};

TableView view(const Tables &t, const std::string &name) {
    if (name == "GEN")
        return {&t.gen, kGenCols, kGenFields, kGenFieldNames};
    if (name == "SAT")
        return {&t.sat, kSatCols, kSatFields, kSatFieldNames};
    if (name == "CON")
        return {&t.con, kSatCols, kConFields, kConFieldNames};
    // ERR has one record per row, so a column count of 1 lets record index it with the same
    // formula as the other tables.
    if (name == "ERR")
        return {&t.err, 1, kErrFields, kErrFieldNames};
    throw std::invalid_argument("unknown table " + name);
}

// Only the rows asked for are computed; every row is computed exactly as in the full table.
Tables tables_for_rows(const Model &m, const std::vector<int> &rows, unsigned threads) {
    Tables t;
    // The arrays get their full size although few rows are filled, so that row r sits at the same
    // index as in a complete table. Rows not asked for stay zero. The cast comes first so that the
    // whole product is computed in size_t.
    t.gen.assign(static_cast<size_t>(kRows) * kGenCols * kGenFields, 0.0f);
    t.sat.assign(static_cast<size_t>(kRows) * kSatCols * kSatFields, 0.0f);
    t.con.assign(static_cast<size_t>(kRows) * kSatCols * kConFields, 0.0f);
    t.err.assign(static_cast<size_t>(kRows) * kErrFields, 0.0f);
    for (int r : rows)
        fill_row(compute_rows(m, r, r, threads).front(), r, t);
    return t;
}

// Records are stored row by row, and the fields of a record lie side by side. With 10 columns and
// 4 fields, row 2 column 3 starts at float (2 * 10 + 3) * 4 = 92. Nothing is bounds-checked here,
// so callers must pass a row and column inside the table.
const float *record(const TableView &v, int row, int col) {
    return &(*v.data)[(static_cast<size_t>(row) * v.cols + col) * v.fields];
}

void print_record(const TableView &v, int row, int col) {
    const float *rec = record(v, row, col);
    std::printf("row %d col %d:", row, col);
    // Nine significant digits are enough to recover a float32 exactly from its decimal text.
    for (int f = 0; f < v.fields; ++f)
        std::printf(" %s=%.9g", v.names[f], static_cast<double>(rec[f]));
    std::printf("\n");
}

// Writes under a temporary name and touches the real path only in the final rename. Failure is
// reported as false, and the callers turn it into an error that names the path.
bool write_file(const std::string &path, const void *data, size_t bytes) {
    const std::string tmp = path + ".tmp";
    std::FILE *f = std::fopen(tmp.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(data, 1, bytes, f) == bytes;
    // fclose stands first in the condition so that the file is closed even after a short write.
    // Its result counts too, because buffered bytes may fail to reach the disk only at this point.
    if (std::fclose(f) != 0 || !ok)
        return false;
    return std::rename(tmp.c_str(), path.c_str()) == 0; // never leave a half-written table behind
}

void dump_json(const Model &m, const std::string &path, unsigned threads) {
    const std::vector<int> rows = {0, 1, 500, 538, 1000, 1040, 1041, 1076};
    // The rows are solved before the file is opened, so a failed solve leaves an existing JSON
    // file as it was.
    const Tables t = tables_for_rows(m, rows, threads);
    std::FILE *f = std::fopen(path.c_str(), "w");
    if (!f)
        throw std::runtime_error("cannot write " + path);
    std::fprintf(f, "{\n");
    const char *tables[] = {"GEN", "SAT", "CON", "ERR"};
    for (int ti = 0; ti < 4; ++ti) {
        const TableView v = view(t, tables[ti]);
        std::fprintf(f, "  \"%s\": {\n    \"fields\": [", tables[ti]);
        for (int k = 0; k < v.fields; ++k)
            std::fprintf(f, "%s\"%s\"", k ? ", " : "", v.names[k]);
        std::fprintf(f, "],\n    \"rows\": {\n");
        for (size_t ri = 0; ri < rows.size(); ++ri) {
            // The key is the table's own row number, while ri only counts positions in the list
            // and decides where a comma follows.
            std::fprintf(f, "      \"%d\": [\n", rows[ri]);
            for (int c = 0; c < v.cols; ++c) {
                const float *rec = record(v, rows[ri], c);
                std::fprintf(f, "        [");
                for (int k = 0; k < v.fields; ++k)
                    std::fprintf(f, "%s%.9g", k ? ", " : "", static_cast<double>(rec[k]));
                std::fprintf(f, "]%s\n", c + 1 < v.cols ? "," : "");
            }
            std::fprintf(f, "      ]%s\n", ri + 1 < rows.size() ? "," : "");
        }
        std::fprintf(f, "    }\n  }%s\n", ti < 3 ? "," : "");
    }
    std::fprintf(f, "}\n");
    if (std::fclose(f) != 0)
        throw std::runtime_error("cannot write " + path);
}

// The whole string must be consumed, so "12x" is rejected because end stops at the x. A number too
// large for long saturates at its limit, which lies outside the ranges used here and is rejected
// as well.
int parse_int(const char *s, int lo, int hi, const char *what) {
    char *end = nullptr;
    const long v = std::strtol(s, &end, 10);
    if (!end || *end || v < lo || v > hi)
        throw std::invalid_argument(std::string(what) + " must be an integer in " + std::to_string(lo) + ".." +
                                    std::to_string(hi));
    return static_cast<int>(v);
}

// Accepts exponents, so "1e6" passes while "1e6Pa" fails at the P. No range is checked, and the
// flash receives the value as typed.
double parse_double(const char *s, const char *what) {
    char *end = nullptr;
    const double v = std::strtod(s, &end);
    if (!end || *end)
        throw std::invalid_argument(std::string(what) + " must be a number");
    return v;
}

} // namespace

// Returns 0 on success, 1 when a solve or a write fails and 2 when the arguments are wrong, in
// which case the usage text is printed too.
int cli_main(int argc, const char *const *argv) {
    std::string out_dir, json_path, constants_path, table = "GEN";
    const DataSet *data_set = &original_data_set();
    // A print_row of -1 means nothing is to be printed; a print_col of -1 beside a valid row means
    // the whole row.
    int print_row = -1, print_col = -1;
    bool flash = false, flash_liquid = false;
    double flash_p = 0, flash_h = 0;
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one thread.
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string a = argv[i];
            // Must run before an option reads its values with ++i. With argc 3 and the option at i
            // = 2, need(1) finds 2 + 1 >= 3 and throws instead of reading past the last argument.
            auto need = [&](int n) {
                if (i + n >= argc)
                    throw std::invalid_argument(a + " needs " + std::to_string(n) + " argument(s)");
            };
            if (a == "--dataset") {
                need(1);
                data_set = find_data_set(argv[++i]);
                if (data_set == nullptr)
                    throw std::invalid_argument(std::string("unknown data set ") + argv[i] +
                                                " (known: original, current)");
            } else if (a == "--constants") {
                need(1);
                constants_path = argv[++i];
            } else if (a == "--out") {
                need(1);
                out_dir = argv[++i];
            } else if (a == "--dump-json") {
                need(1);
                json_path = argv[++i];
            } else if (a == "--threads") {
                need(1);
                threads = static_cast<unsigned>(parse_int(argv[++i], 1, 1024, "--threads"));
            } else if (a == "--table") {
                need(1);
                table = argv[++i];
            } else if (a == "--print-row") {
                need(1);
                print_row = parse_int(argv[++i], 0, kRows - 1, "ROW");
                // Clears a column left by an earlier --print-record, so the later of the two
                // options wins.
                print_col = -1;
            } else if (a == "--print-record") {
                need(2);
                print_row = parse_int(argv[++i], 0, kRows - 1, "ROW");
                // The column is checked against GEN here because --table may still follow. The
                // limit of the chosen table is applied once that table is known, so column 3 of
                // ERR passes here and is refused later.
                print_col = parse_int(argv[++i], 0, kGenCols - 1, "COL");
            } else if (a == "--flash") {
                need(3);
                flash = true;
                flash_p = parse_double(argv[++i], "P");
                flash_h = parse_double(argv[++i], "H");
                const std::string side = argv[++i];
                if (side != "liquid" && side != "vapour")
                    throw std::invalid_argument("the flash side is liquid or vapour");
                flash_liquid = side == "liquid";
            } else {
                throw std::invalid_argument("unknown argument " + a);
            }
        }
        // --dataset, --threads and --table only modify an action, so on their own they count as
        // nothing to do.
        if (out_dir.empty() && json_path.empty() && constants_path.empty() && print_row < 0 && !flash)
            throw std::invalid_argument("nothing to do");
        // The view refers to a temporary and is dropped at once; only the possible throw matters.
        view(Tables{}, table); // reject an unknown table name before any work
    } catch (const std::exception &e) {
        std::fprintf(stderr, "vuvgen: %s\n%s", e.what(), kUsage);
        return 2;
    }

    try {
        const Model &m = model(*data_set);
        if (flash) {
            const Props st = flash_ph(m, flash_p, flash_h, flash_liquid);
            std::printf("T=%.12g rho=%.12g v=%.12g h=%.12g s=%.12g cp=%.12g cv=%.12g w=%.12g\n", st.T, st.rho,
                        specific_volume(st), st.h, st.s, st.cp, st.cv, st.w);
        }
        if (print_row >= 0) {
            const Tables t = tables_for_rows(m, {print_row}, threads);
            const TableView v = view(t, table);
            if (print_col >= v.cols)
                throw std::invalid_argument("column outside table " + table);
            if (print_col >= 0)
                print_record(v, print_row, print_col);
            else
                for (int c = 0; c < v.cols; ++c)
                    print_record(v, print_row, c);
        }
        if (!json_path.empty())
            dump_json(m, json_path, threads);
        if (!out_dir.empty() || !constants_path.empty()) {
            const auto start = std::chrono::steady_clock::now();
            // Both outputs use this one build, since the constants are derived from the tables. It
            // finishes before the first file is opened, so a solve that fails here leaves earlier
            // files untouched.
            const Tables t = build_tables(m, threads);
            if (!out_dir.empty()) {
                std::filesystem::create_directories(out_dir);
                for (const char *name : {"GEN", "SAT", "CON", "ERR"}) {
                    const std::string path = out_dir + "/" + name + ".bin";
                    const std::vector<float> &data = *view(t, name).data;
                    if (!write_file(path, data.data(), data.size() * sizeof(float)))
                        throw std::runtime_error("cannot write " + path);
                }
            }
            if (!constants_path.empty()) {
                const std::string text = constants_header(m, compute_constants(m, t));
                if (!write_file(constants_path, text.data(), text.size()))
                    throw std::runtime_error("cannot write " + constants_path);
            }
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // Goes to stderr, which keeps stdout for the printed records and the flash result.
            std::fprintf(stderr, "vuvgen: data set %s written in %.1f s on %u threads\n", data_set->name, seconds,
                         threads);
        }
    } catch (const SolveError &e) {
        std::fprintf(stderr, "vuvgen: solve failed, nothing written: %s\n", e.what());
        return 1;
    } catch (const std::invalid_argument &e) {
        // This handler must precede the one for std::exception, its base class; otherwise a column
        // outside the table would exit with 1 and without the usage text.
        std::fprintf(stderr, "vuvgen: %s\n%s", e.what(), kUsage);
        return 2;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "vuvgen: %s\n", e.what());
        return 1;
    }
    return 0;
}

} // namespace vuvgen
