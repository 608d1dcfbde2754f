# Two commands for a new Debian 12 machine (as root):
#   make run   - install what is missing, build, start the tool against a virtual module
#   make test  - install what is missing, build (normal, ASan+UBSan, fuzz), run every test
#   make fuzz  - every fuzz target for FUZZ_SECONDS (default 60) each
#   make soak  - read/write cycles against quorda-sim over a bad line, SOAK_SECONDS (600)
SHELL := /bin/bash
JOBS ?= 2
# The end-to-end suites spend their time waiting for the device, so tests run wider than builds.
TEST_JOBS ?= 6
KIND ?= 71
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TEST_SECONDS ?= 5
SOAK_SECONDS ?= 600
PACKAGES := cmake g++ make pkg-config qt6-base-dev qt6-serialport-dev qt6-charts-dev \
            qt6-svg-dev libqt6sql6-sqlite libgl-dev xvfb xauth fonts-dejavu-core poppler-utils dpkg-dev \
            qt6-translations-l10n ccache mold lintian \
            clang-14 libclang-rt-14-dev

.PHONY: deps build build-asan build-fuzz test test-fast run bench package fuzz soak format clean

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  if [ "$$(id -u)" != 0 ]; then SUDO=sudo; else SUDO=; fi; \
	  $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq $$missing; \
	fi

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j$(JOBS)

build-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DQUORDA_SANITIZE=ON -DQUORDA_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j$(JOBS)

# libFuzzer needs clang; the libraries the targets reach are built with its coverage too.
build-fuzz: deps
	CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DQUORDA_FUZZ=ON -DQUORDA_BENCH=OFF -DQUORDA_FUZZ_TEST_SECONDS=$(FUZZ_TEST_SECONDS)
	cmake --build $(FUZZ_BUILD) -j$(JOBS) --target fuzzers

test-fast: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(TEST_JOBS)

test: build build-asan build-fuzz
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(TEST_JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j$(TEST_JOBS)
	cd $(FUZZ_BUILD) && UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j$(JOBS) -R '^fuzz_'

run: build
	@bash tools/run-demo.sh $(BUILD)/bin $(KIND)

bench: build
	$(BUILD)/bin/quorda-bench

# The Debian package of the tool, in $(BUILD)/ (quordaread_VERSION_ARCH.deb).
package: build
	cd $(BUILD) && cpack -G DEB

fuzz: build-fuzz
	@bash tools/run-fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

soak: build
	$(BUILD)/bin/quorda-soak --seconds $(SOAK_SECONDS)

format:
	find src tests bench fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
