# Front door: `make run` (APP=markbench|frame|ledgerly), `make test`, `make bench`,
# `make install` (PREFIX, default /usr/local; DESTDIR honoured), `make package` (a .deb).
APP ?= markbench
JOBS ?= $(shell nproc)
CMAKE_ARGS ?=
PREFIX ?= /usr/local

ifeq ($(SANITIZE),1)
BUILD ?= build-sanitize
CMAKE_ARGS += -DINKHOLD_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
else
BUILD ?= build
CMAKE_ARGS += -DCMAKE_BUILD_TYPE=RelWithDebInfo
endif
ifeq ($(WERROR),1)
CMAKE_ARGS += -DINKHOLD_WERROR=ON
endif

.PHONY: deps configure build run test bench bench-build format-check clean install package package-check

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_ARGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ "$(APP)" = ledgerly ]; then $(BUILD)/ledgerly/ledgerly-sample; fi
	@$(BUILD)/$(APP)/$(APP)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

package: build
	@cd $(BUILD) && cpack -G DEB

# The package by Debian's rules: lintian finds no error and no warning.
package-check: package
	@scripts/install-deps --package
	@lintian --tag-display-limit 0 --fail-on error,warning $(BUILD)/inkhold_*.deb

bench-build:
	@scripts/install-deps --bench
	@cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DINKHOLD_BENCH=ON -DINKHOLD_TESTS=OFF > /dev/null
	@cmake --build build-bench -j $(JOBS)

bench: bench-build
	@for b in build-bench/bench/bench_*; do \
		if [ -f "$$b" ] && [ -x "$$b" ]; then "$$b" || exit 1; fi; \
	done

# The sources follow the committed .clang-format, checked with the pinned clang-format.
format-check: deps
	@git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format-14 --dry-run --Werror

clean:
	rm -rf build build-sanitize build-bench build-fuzz build-windows build-windows-deps

# Windows (x86_64, MinGW-w64): Qt and shapelib built once from Debian's sources and kept in
# ~/.cache/inkhold-windows; the tests run under wine64.
WINDOWS_BUILD ?= build-windows
WINDOWS_DEPS ?= build-windows-deps
.PHONY: windows-deps windows windows-test windows-package
windows-deps:
	@scripts/install-deps --windows
	@scripts/windows-deps $(CURDIR)/$(WINDOWS_DEPS) $(JOBS)

windows: windows-deps
	@cmake -G Ninja -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw64.cmake \
		-DMINGW_PREFIX=$(CURDIR)/$(WINDOWS_DEPS) -DCMAKE_BUILD_TYPE=Release $(CMAKE_ARGS_WINDOWS) > /dev/null
	@cmake --build $(WINDOWS_BUILD) -j $(JOBS)

# The Linux build's SharedTableAcrossSystemsTest and SharedTableWindowAcrossSystemsTest then
# share a table with the Windows build.
windows-test: windows configure
	@cmake --build $(BUILD) -j $(JOBS) --target SharedTableAcrossSystemsTest \
		SharedTableWindowAcrossSystemsTest
	@LINUX_BUILD=$(CURDIR)/$(BUILD) scripts/windows-test $(WINDOWS_BUILD) $(WINDOWS_DEPS) $(JOBS)

# The three programs (and the sample table maker) with the DLLs and plugins they load.
windows-package: windows
	@scripts/windows-package $(WINDOWS_BUILD) $(WINDOWS_DEPS) $(WINDOWS_BUILD)/Inkhold-windows-x86_64.zip

# Each fuzz target runs FUZZ_SECONDS (a minute by default) from its seed corpus.
FUZZ_SECONDS ?= 60
.PHONY: fuzz fuzz-build
fuzz-build:
	@scripts/install-deps --fuzz
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DINKHOLD_FUZZ=ON > /dev/null
	@cmake --build build-fuzz -j $(JOBS)

fuzz: fuzz-build
	@scripts/run-fuzz build-fuzz/fuzz $(FUZZ_SECONDS)
