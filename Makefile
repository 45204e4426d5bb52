# Pellin's two everyday commands are `make run` and `make test`; both install what is missing
# first (scripts/install-deps), then configure and build with CMake into build/.

JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

ASAN_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
           UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
           LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0
TSAN_ENV = TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$(CURDIR)/scripts/tsan.supp

.PHONY: run test sanitize bench storm deps build

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B build $(CMAKE_FLAGS)
	cmake --build build -j $(JOBS)

run: build
	./build/pellin

test: build
	cd build && ctest --output-on-failure -j $(JOBS)

sanitize: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DPELLIN_SANITIZE=address
	cmake --build build-asan -j $(JOBS)
	cd build-asan && $(ASAN_ENV) ctest --output-on-failure -j $(JOBS)
	cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DPELLIN_SANITIZE=thread
	cmake --build build-tsan -j $(JOBS)
	cd build-tsan && $(TSAN_ENV) ctest --output-on-failure -j $(JOBS)

bench: build
	./build/bench/pellin-bench

# The input storm against the release build for SECONDS seconds (SEED replays a run).
SECONDS ?= 600
storm: build
	STORM_SECONDS=$(SECONDS) $(if $(SEED),STORM_SEED=$(SEED)) PELLIN=build/pellin \
		XSTORM=build/tests/storm/xstorm XPROBE=build/tests/e2e/xprobe E2E_OUT=build/storm-out \
		bash tests/storm/storm.sh
