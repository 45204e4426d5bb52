# Pellin's two everyday commands are `make run` and `make test`; both install what is missing
# first (scripts/install-deps), then configure and build with CMake into build/. `make windows`
# cross-builds into build-windows/ with mingw-w64's GCC, `make windows-llvm` into
# build-windows-llvm/ with LLVM's clang, lld and llvm-rc; `make test` runs both trees' tests
# under Wine after the Linux ones.

JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# WERROR=ON turns every compiler warning into an error, as CI (.ci/run) builds.
WERROR ?= OFF
# More options for every ctest run, such as CI's `--repeat until-pass:2`.
CTEST_FLAGS ?=

ASAN_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
           UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
           LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0
TSAN_ENV = TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$(CURDIR)/scripts/tsan.supp

PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: run test sanitize bench deps build install deb windows windows-llvm windows-package storm lint

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B build $(CMAKE_FLAGS) -DPELLIN_WERROR=$(WERROR)
	cmake --build build -j $(JOBS)

# Only the program and the libraries it links: the tests are built by `make test`.
run: deps
	cmake -S . -B build $(CMAKE_FLAGS)
	cmake --build build -j $(JOBS) --target pellin
	./build/pellin

windows: deps
	cmake -S . -B build-windows $(CMAKE_FLAGS) -DPELLIN_WERROR=$(WERROR) \
	    -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake
	cmake --build build-windows -j $(JOBS)

# The portable zip and the installer, in build-windows/package/.
windows-package: windows
	cmake --build build-windows --target windows_package

windows-llvm: deps
	cmake -S . -B build-windows-llvm $(CMAKE_FLAGS) -DPELLIN_WERROR=$(WERROR) \
	    -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/llvm-mingw-w64-x86_64.cmake
	cmake --build build-windows-llvm -j $(JOBS)

test: build windows windows-llvm
	cd build && ctest --output-on-failure -j $(JOBS) $(CTEST_FLAGS)
	cd build-windows && ctest --output-on-failure -j $(JOBS) $(CTEST_FLAGS)
	cd build-windows-llvm && ctest --output-on-failure -j $(JOBS) $(CTEST_FLAGS)

sanitize: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DPELLIN_SANITIZE=address -DPELLIN_WERROR=$(WERROR)
	cmake --build build-asan -j $(JOBS)
	cd build-asan && $(ASAN_ENV) ctest --output-on-failure -j $(JOBS) $(CTEST_FLAGS)
	cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DPELLIN_SANITIZE=thread -DPELLIN_WERROR=$(WERROR)
	cmake --build build-tsan -j $(JOBS)
	cd build-tsan && $(TSAN_ENV) ctest --output-on-failure -j $(JOBS) $(CTEST_FLAGS)

# clang-tidy (.clang-tidy) over the Linux tree's sources and their headers, then clang-format
# over every C and C++ source; any finding fails.
LINT_HEADER_DIRS = $(sort $(dir $(shell git ls-files '*.h')))
LINT_HEADER_FILTER = ^$(CURDIR)/($(subst $(eval) ,|,$(strip $(LINT_HEADER_DIRS))))[^/]*$$
# clang-tidy's count of the warnings it left out in each file is dropped, and bash's pipefail
# keeps its status through the filter.
lint: SHELL := /bin/bash
lint: .SHELLFLAGS := -o pipefail -c
lint: build
	sed -n 's|^ *"file": "$(CURDIR)/\(.*\)",*$$|\1|p' build/compile_commands.json | \
	    grep -v '^build' | sort -u | \
	    xargs -P $(JOBS) -n 4 clang-tidy -p build --quiet --warnings-as-errors='*' \
	        --header-filter='$(LINT_HEADER_FILTER)' 2>&1 | \
	    sed '/^[0-9]* warnings\? generated\.$$/d'
	git ls-files '*.c' '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

# `make install PREFIX=/usr DESTDIR=/tmp/root` stages an install for a package of one's own.
install: build
	DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)"

# The Debian package, in build/package/.
deb: build
	cd build && cpack -G DEB

# The painting benchmarks, then the busy frame against cairo and the memory floor, at scales 1
# to 4 (tables of the times and ratios), then the real program against a plain SDL window on a
# private Xvfb (start-up, memory, a wheel notch, CPU in play).
bench: build
	./build/bench/pellin-bench
	./build/bench/pellin-frame-bench
	bash bench/desktop_bench.sh build

# The input storm for SECONDS seconds (SEED replays a run): against the release build, or with
# SANITIZER=address or SANITIZER=thread against that sanitizer's build (made by `make sanitize`),
# which runs slower and so gets longer to answer and more room to grow.
SECONDS ?= 600
SANITIZER ?=
STORM_TREE = $(if $(filter address,$(SANITIZER)),build-asan,$(if $(filter thread,$(SANITIZER)),build-tsan,build))
STORM_ENV = $(if $(filter address,$(SANITIZER)),$(ASAN_ENV),$(if $(filter thread,$(SANITIZER)),$(TSAN_ENV))) \
            $(if $(SANITIZER),STORM_PING_MS=20000 STORM_RSS_KIB=262144)
storm: $(if $(SANITIZER),deps,build)
	$(STORM_ENV) STORM_SECONDS=$(SECONDS) $(if $(SEED),STORM_SEED=$(SEED)) \
		PELLIN=$(STORM_TREE)/pellin XSTORM=$(STORM_TREE)/tests/storm/xstorm \
		XPROBE=$(STORM_TREE)/tests/e2e/xprobe E2E_OUT=$(STORM_TREE)/storm-out \
		bash tests/storm/storm.sh
