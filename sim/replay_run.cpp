/*
 * Reads a record file's contents and plays every record again on one headless table through
 * Record_Check, stopping at the first record whose replay differs and naming it on err by its
 * 1-based number. When every record matches, it prints the count and the elapsed wall time, either
 * as a one-line JSON object or as a sentence.
 */
#include "sim/replay_run.h"

#include <chrono>
#include <cstdio>

#include "records/record_file.h"
#include "replay/record_check.h"

namespace matgo::sim {

int Replay_Records(std::string_view contents, bool json, std::ostream& out, std::ostream& err) {
    const auto started = std::chrono::steady_clock::now();
    const RecordFileReading reading = RecordFile_Read(contents);
    if (!reading.problem.empty()) {
        err << "matgo-sim: " << reading.problem << '\n';
        return 2;
    }
    // One table is reused for every record in turn rather than built once per record.
    HeadlessTable table;
    for (std::size_t i = 0; i < reading.records.size(); ++i) {
        const std::string difference = Record_Check(table, reading.records[i]);
        if (!difference.empty()) {
            err << "matgo-sim: record " << (i + 1) << ": " << difference << '\n';
            return 1;
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Either line fits in 160 bytes; snprintf cuts off anything longer instead of writing past the
    // buffer.
    char figures[160];
    if (json) {
        std::snprintf(figures, sizeof figures,
                      "{\"replayed\":%zu,\"differences\":0,\"seconds\":%.3f}\n",
                      reading.records.size(), seconds);
    } else {
        std::snprintf(figures, sizeof figures,
                      "replayed %zu records, every one as recorded (%.3f s)\n",
                      reading.records.size(), seconds);
    }
    out << figures;
    return 0;
}

}  // namespace matgo::sim
