# The two commands a new machine needs: `make run` and `make test`.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 600
FUZZ_SMOKE_SECONDS ?= 20
PREFIX ?= /usr/local

.PHONY: deps build build-asan build-tsan build-clang build-release build-bench test test-default test-asan test-tsan test-clang format format-check run screenshot install package bench fuzz clean \
	windows-deps windows-cli-deps windows windows-cli windows-test windows-cli-test windows-package

deps:
	@scripts/install-deps

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

build-asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)

# Only the tests that use threads and the readers' corpus tests, and what they run.
build-tsan: deps
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS)

# clang sees what gcc does not; this build also holds the libFuzzer targets.
build-clang: deps
	cmake --preset clang
	cmake --build --preset clang -j $(JOBS)

# Only what the package ships: no tests, benchmarks or fuzz targets.
build-release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

build-bench: deps
	cmake --preset bench
	cmake --build --preset bench -j $(JOBS)

test-default: build
	ctest --preset default -j $(JOBS)

test-asan: build-asan
	ctest --preset asan -j $(JOBS)

test-tsan: build-tsan
	ctest --preset tsan -j $(JOBS)

# Every fuzz target for a short while at once, from its seeds and old crashers: a finding fails.
test-clang: build-clang
	@scripts/run-fuzzers --smoke build/clang $(FUZZ_SMOKE_SECONDS)

# Every test, in the normal build and again under ASan + UBSan, after the code style check; the
# tests that use threads and the readers' corpus tests under ThreadSanitizer; then the clang build
# and a short run of every fuzz target.
test: format-check
	$(MAKE) test-default
	$(MAKE) test-asan
	$(MAKE) test-tsan
	$(MAKE) test-clang

# Rewrites the sources in the project's code style (.clang-format).
format: deps
	@scripts/format

format-check: deps
	@scripts/format --check

run: build
	@scripts/run

# A picture of the window with a few sample documents, for the README.
screenshot: deps
	cmake --preset default
	cmake --build --preset default --target quorvane-screenshot -j $(JOBS)
	@scripts/screenshot

# The programs, desktop entry, icons, metainfo and manual page under $(PREFIX).
install: build-release
	cmake --install build/release --prefix $(PREFIX)

# A Debian package of the release build: build/release/quorvane_VERSION_ARCH.deb, after the
# package's own test (the manual page, and the package unpacked and its programs run).
package: build-release
	ctest --preset release
	cpack --preset release

bench: build-bench
	@scripts/run-benchmarks build/bench

fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	@scripts/run-fuzzers build/fuzz $(FUZZ_SECONDS)

# Windows, cross-built with mingw-w64 and tested under wine (scripts/install-deps --windows). The
# libraries Debian has no mingw package of are built once per machine from Debian's source packages,
# outside the clone (QUORVANE_WINDOWS_DEPS, default ~/.cache/quorvane/windows-deps). `windows` is
# everything, the window (Qt 6 cross-built too) included; `windows-cli` the command line and the
# tests of everything but the window.
windows-deps:
	@JOBS=$(JOBS) scripts/install-deps --windows --qt

windows-cli-deps:
	@JOBS=$(JOBS) scripts/install-deps --windows

windows: windows-deps
	cmake --preset windows
	cmake --build --preset windows -j $(JOBS)

windows-cli: windows-cli-deps
	cmake --preset windows-cli
	cmake --build --preset windows-cli -j $(JOBS)

windows-test: windows
	ctest --preset windows -j $(JOBS)

windows-cli-test: windows-cli
	ctest --preset windows-cli -j $(JOBS)

# The installer: build/windows-release/Quorvane-VERSION.msi, made with wixl.
windows-package: windows-deps
	cmake --preset windows-release
	cmake --build --preset windows-release -j $(JOBS) --target quorvane-msi

clean:
	rm -rf build
