# The two commands of the README: `make run` and `make test`.
SHELL := /bin/bash
BUILD ?= build
WORK ?= run
# Every core by default: compiling is most of a test run.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 60

.PHONY: run test build deps unit sanitize fuzz bench shots package clean

deps:
	@tools/install-deps.sh

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j$(JOBS)

# Starts Kynex in its working folder; the first time, the folder gets the
# example problem and a `latest` naming it.
run: build
	@mkdir -p $(WORK)
	@[ -e $(WORK)/latest ] || cp examples/HOOD.kyx examples/latest $(WORK)/
	@cd $(WORK) && $(abspath $(BUILD))/app/kynex

# Every test: the suite, the suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and a bounded run of the data-file fuzzer.
test: unit sanitize fuzz

unit: build
	@ctest --preset default -j$(JOBS) --timeout 900

sanitize: deps
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize -j$(JOBS)
	@KYNEX_STORMS=1000 ctest --preset sanitize -j$(JOBS) --timeout 900

fuzz: deps
	@CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKYNEX_FUZZ=ON \
	  -DKYNEX_TESTS=OFF -DKYNEX_BENCH=OFF -DKYNEX_WITH_SDL=OFF >/dev/null
	@cmake --build build-fuzz -j$(JOBS) --target kynex_fuzz_data_file
	@corpus=$$(mktemp -d) && cp fuzz/corpus/* $$corpus/ && \
	  build-fuzz/fuzz/kynex_fuzz_data_file -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=2048 \
	    -print_final_stats=1 $$corpus 2>&1 | tail -n 12; rc=$${PIPESTATUS[0]}; rm -rf $$corpus; exit $$rc

# Pictures of the user guide, made anew from the scripts in docs/scripts.
shots: build
	@tools/make-shots.sh $(BUILD)/app/kynex

# A Debian package (build/packages/kynex_VERSION_ARCH.deb) of the installed files.
package: build
	@cd $(BUILD) && cpack -G DEB

# Every benchmark, then each core function beside its bare reference, then
# the Python module beside the command line's code (where it is built).
bench: build
	@$(BUILD)/bench/kynex_bench --benchmark_out=$(BUILD)/bench.json --benchmark_out_format=json
	@tools/bench-ratios.py $(BUILD)/bench.json
	@if [ -d $(BUILD)/python/kynex ]; then /usr/bin/python3 bench/python_bench.py $(BUILD); fi

clean:
	rm -rf $(BUILD) build-sanitize build-fuzz
