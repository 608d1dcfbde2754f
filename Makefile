# Two commands for a new Debian 12 machine (as root):
#   make run   - install what is missing, build, start the tool against a virtual module
#   make test  - install what is missing, build (normal and ASan+UBSan), run every test
SHELL := /bin/bash
JOBS ?= 2
KIND ?= 71
BUILD ?= build
ASAN_BUILD ?= build-asan
PACKAGES := cmake g++ make pkg-config qt6-base-dev libqt6serialport6-dev libqt6charts6-dev \
            libqt6svg6-dev libgl-dev xvfb xauth fonts-dejavu-core poppler-utils dpkg-dev

.PHONY: deps build build-asan test test-fast run bench package format clean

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

test-fast: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)

test: build build-asan
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j$(JOBS)

run: build
	@bash tools/run-demo.sh $(BUILD)/bin $(KIND)

bench: build
	$(BUILD)/bin/quorda-bench

# The Debian package of the tool, in $(BUILD)/ (quordaread_VERSION_ARCH.deb).
package: build
	cd $(BUILD) && cpack -G DEB

format:
	find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
