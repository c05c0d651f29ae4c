// Sends a file to the printer as one job, as the programs do (the printer
// the "printer" setting names). For the printing benchmark.
#include <cstdio>
#include <string>

#include "platform/Printer.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: print_job FILE\n", stderr);
        return 2;
    }
    FILE* in = std::fopen(argv[1], "rb");
    if (!in) {
        std::perror(argv[1]);
        return 1;
    }
    std::string job;
    char buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) job.append(buffer, got);
    std::fclose(in);
    const bool printed = printer::Write(job.data(), static_cast<long>(job.size())) && printer::EndJob();
    return printed ? 0 : 1;
}
