// The program compiler and the controller's firmware: a full 16-page program compiled and
// listed back, and one scan of a simulated controller running it.
#include "controllerbuilder.h"
#include "disassembler.h"
#include "firmware.h"
#include "networkdescription.h"
#include "programcompiler.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace vireloom;

namespace {

// Greenhouse-like statements until the image is as close to 4096 bytes as they get.
std::string fullProgram()
{
    const std::string head = "input AirTemp, AirRh, LeafTemp;\noutput Heater, Fan1, Mist1;\n"
                             "var setpoint = 22, band = 2, mistOn = 75, count, level;\n";
    const std::string statement = "if (AirTemp < setpoint - band && !Heater) { Heater = 1; count = count + 1; }\n"
                                  "else if (AirTemp > setpoint) Heater = 0;\n"
                                  "Mist1 = AirRh < mistOn || LeafTemp * 2 > level % 7;\n";
    std::string source = head;
    while (code::ProgramCompiler::compile(source + statement).succeeded())
        source += statement;
    return source;
}

void BM_CompileAndListFullProgram(benchmark::State &state)
{
    const std::string source = fullProgram();
    size_t bytes = 0;
    for (auto _ : state) {
        const code::Compilation compiled = code::ProgramCompiler::compile(source);
        const std::string listing = code::Disassembler::listing(compiled.image, compiled.variables, "\r\n");
        benchmark::DoNotOptimize(listing.data());
        bytes = compiled.image.size();
    }
    state.counters["image_bytes"] = static_cast<double>(bytes);
    if (bytes < 4000)
        throw std::logic_error("the program should fill 16 pages");
}

void BM_ScanOfOneController(benchmark::State &state)
{
    sim::ControllerDescription house = sim::NetworkDescription::demo().controllers.front();
    if (state.range(0) == 1)
        house.programSource = fullProgram();
    sim::ControllerState controller = sim::ControllerBuilder::build(house, "127.0.0.2", sim::SimClock::TimePoint{});
    sim::Firmware firmware(controller);
    if (!firmware.running())
        throw std::logic_error("the program should run");
    for (auto _ : state)
        firmware.scan();
    state.counters["image_bytes"] = static_cast<double>(controller.runtime.loaded->image().size());
}

} // namespace

BENCHMARK(BM_CompileAndListFullProgram)->Unit(benchmark::kMicrosecond);
// 0: the demo's propagation house; 1: the same house running a 16-page program.
BENCHMARK(BM_ScanOfOneController)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
