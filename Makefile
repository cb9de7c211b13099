# The two commands of the README: `make run` and `make test`.
BUILD ?= build
WORK ?= run
JOBS ?= 2

.PHONY: run test build deps bench clean

deps:
	@tools/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j$(JOBS)

# Starts Kynex in its working folder; the first time, the folder gets the
# example problem and a `latest` naming it.
run: build
	@mkdir -p $(WORK)
	@[ -e $(WORK)/latest ] || cp examples/HOOD.kyx examples/latest $(WORK)/
	@cd $(WORK) && $(abspath $(BUILD))/app/kynex

test: build
	@cd $(BUILD) && ctest --output-on-failure -j$(JOBS) --timeout 600

bench: build
	@$(BUILD)/bench/kynex_bench

clean:
	rm -rf $(BUILD)
