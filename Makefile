# Set-up and entry points: `make demo` builds and starts the demo, `make test` builds and runs every test.
# Each installs the Debian packages it needs that are missing (apt-get as root, else sudo).

BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

# Qt Quick for the QML module, its tests (Qt Quick Test) and the QML example (layouts).
QUICK_PACKAGES := qt6-declarative-dev qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates \
  qml6-module-qtquick-window qml6-module-qtquick-layouts qml6-module-qtqml-workerscript qml6-module-qttest \
  qt6-declarative-dev-tools
BUILD_PACKAGES := cmake g++ make pkg-config qt6-base-dev qt6-tools-dev libqt6sql6-sqlite libicu-dev libgtest-dev libbenchmark-dev fonts-dejavu-core $(QUICK_PACKAGES)
DEMO_PACKAGES := fonts-dejavu-core
# The package tests start Qt Designer with the installed plugin on a virtual X screen, make the Debian
# packages (dpkg-shlibdeps, objdump, file) and check them with lintian.
TEST_PACKAGES := xvfb xauth designer-qt6 dpkg-dev file binutils lintian
SHOT_PACKAGES := xvfb xauth imagemagick xdotool designer-qt6
FUZZ_PACKAGES := clang libclang-rt-14-dev
# bench/peers.sh times zelbran-split on one thread against mawk.
BENCH_PACKAGES := mawk

.PHONY: all deps demo build test sanitize fuzz fuzz-smoke bench accuracy casing screenshot package install clean

all: build

deps:
	@scripts/install-deps.sh $(BUILD_PACKAGES)

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j$(JOBS)

demo: deps
	@scripts/install-deps.sh $(DEMO_PACKAGES)
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j$(JOBS) --target zelbran-demo
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "make demo: no display found (DISPLAY and WAYLAND_DISPLAY are unset); run it from a desktop session." >&2; \
	  exit 1; \
	fi
	$(BUILD)/demo/zelbran-demo

test: build
	@scripts/install-deps.sh $(TEST_PACKAGES)
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)

# The tests again, built with address and undefined-behaviour sanitizers; but those that load what the build
# installed into programs of the system (Qt's qmltestrunner, Designer, consumer builds), which cannot load
# instrumented libraries.
SAN_BUILD ?= build-asan
sanitize: deps
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DZELBRAN_SANITIZE=ON
	cmake --build $(SAN_BUILD) -j$(JOBS)
	cd $(SAN_BUILD) && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp \
	  ctest --output-on-failure -j$(JOBS) -E '^(Package\.|Quick\.Installed$$)'

# The benchmarks, in a Release build of their own: every executable of bench/, then the whole-process
# run of zelbran-split against the peer parsers of shared/peers (see bench/peers.sh for PEERS_DIR).
BENCH_BUILD ?= build-bench
bench: deps
	@scripts/install-deps.sh $(BENCH_PACKAGES)
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DZELBRAN_BUILD_BENCH=ON -DZELBRAN_BUILD_DEMO=ON -DZELBRAN_BUILD_TESTS=OFF
	cmake --build $(BENCH_BUILD) -j$(JOBS)
	@for b in $$(find $(BENCH_BUILD)/bench -maxdepth 1 -type f -perm -u+x | sort); do \
	  echo "== $$b"; QT_QPA_PLATFORM=offscreen $$b || exit 1; \
	done
	bench/peers.sh $(BENCH_BUILD)/tools/zelbran-split/zelbran-split

# The name casing on the tables of bench/data/casing-names*.tsv, small and in capitals, side by side with the
# casing peers of shared/peers set up in PEERS_DIR (default /tmp/peers; see bench/casing.py); then whether
# typing those names and bench/data/typing-names.tsv key by key gives what FormatName gives. Not run by CI.
casing: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j$(JOBS) --target zelbran-case zelbran-type
	bench/casing.py --case $(BUILD)/tools/zelbran-case/zelbran-case
	bench/casing.py --case $(BUILD)/tools/zelbran-case/zelbran-case --names bench/data/casing-names-fresh.tsv
	bench/casing.py --case $(BUILD)/tools/zelbran-case/zelbran-case --names bench/data/casing-names-outside.tsv
	bench/typing_check.py --type $(BUILD)/tools/zelbran-type/zelbran-type --how typed paste insert retype

# The split's accuracy figures of the README, next to the peer parsers of ../shared/peers (not in CI): the
# reference corpus (bench/accuracy.py), the three tables of real names (bench/split_table.py: split-names.txt,
# split-names-fresh.txt, written after the rules and not tuned on, and split-names-outside.txt, written by
# someone who had not read the rules) and the peers' own
# suites (score_suite.py), with zelbran-split's defaults and its control lists. The npm peers are set up
# once in $(BUILD)/peers when neither PEERS_DIR nor PEERS_MODULES has them.
PEERS_DIR ?= $(CURDIR)/../shared/peers
accuracy: build
	@if [ ! -d "$(PEERS_DIR)/node_modules" ] && [ ! -d "$${PEERS_MODULES:-/tmp/peers/node_modules}" ] && \
	  [ ! -d "$(BUILD)/peers/node_modules" ]; then \
	  rm -rf $(BUILD)/peers && cp -r $(PEERS_DIR) $(BUILD)/peers && chmod -R u+w $(BUILD)/peers && \
	  (cd $(BUILD)/peers && ./setup.sh); fi
	@modules=$${PEERS_MODULES:-/tmp/peers/node_modules}; [ -d "$(BUILD)/peers/node_modules" ] && \
	  modules=$(CURDIR)/$(BUILD)/peers/node_modules; \
	  split=$(BUILD)/tools/zelbran-split/zelbran-split; suites=$(PEERS_DIR)/suites; \
	  export PEERS_DIR=$(PEERS_DIR) PEERS_MODULES=$$modules; \
	  python3 bench/accuracy.py --split $$split && echo && python3 bench/split_table.py --split $$split && echo && \
	  python3 bench/split_table.py --split $$split --names bench/data/split-names-fresh.txt && echo && \
	  python3 bench/split_table.py --split $$split --names bench/data/split-names-outside.txt && echo && \
	  for suite in nameparser humanparser; do for lists in "" --control-lists; do \
	    $$split $$lists < $$suites/$${suite}_names.txt > $(BUILD)/$$suite.rows; \
	    printf '%s suite, zelbran-split %s: ' $$suite "$${lists:-(defaults)}"; \
	    python3 $$suites/score_suite.py $$suites/$$suite.tsv $(BUILD)/$$suite.rows | tail -1; \
	  done; done

# The libFuzzer targets of fuzz/, built by clang with address and undefined-behaviour sanitizers in a build
# of their own, all run side by side for FUZZ_SECONDS each on their seeds (fuzz/corpus/<target>), growing a
# corpus in $(FUZZ_BUILD)/corpus/<target> and logging to $(FUZZ_BUILD)/logs/<target>.log. A crash, leak,
# hang or a process above FUZZ_RSS_MB stops its target, the input kept in $(FUZZ_BUILD)/artifacts. The run
# closes with a line a target: its executions, time and peak memory, or what it found (scripts/run-fuzz.sh).
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_RSS_MB ?= 1024
FUZZ_TARGETS := fuzz_split fuzz_layout fuzz_typing fuzz_engine fuzz_casing
fuzz: deps
	@scripts/install-deps.sh $(FUZZ_PACKAGES)
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELBRAN_BUILD_FUZZ=ON \
	  -DZELBRAN_BUILD_TESTS=OFF -DZELBRAN_BUILD_DEMO=OFF
	cmake --build $(FUZZ_BUILD) -j$(JOBS) --target $(FUZZ_TARGETS)
	scripts/run-fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_RSS_MB) $(FUZZ_TARGETS)

# The pictures of the README: each program on a virtual X screen, typed into with real X keys.
screenshot: build
	@scripts/install-deps.sh $(SHOT_PACKAGES)
	BUILD=$(BUILD) scripts/screenshot.sh demo docs/screenshot.png
	BUILD=$(BUILD) scripts/screenshot.sh contacts docs/contacts.png
	BUILD=$(BUILD) scripts/screenshot.sh designer docs/designer.png
	BUILD=$(BUILD) scripts/screenshot.sh contacts-qml docs/contacts-qml.png

# The Debian packages (see cmake/Packaging.cmake) in $(PACKAGE_BUILD): a Release build for the prefix /usr with
# Debian's build flags (hardening included), made by CPack with dpkg-shlibdeps, then unpacked into a scratch
# root where the consumer programs of tests/package are built and run and Qt Designer loads the plugin, and
# checked by lintian, which must report no error. The .deb files stay in $(PACKAGE_BUILD).
PACKAGE_BUILD ?= build-package
PACKAGE_PACKAGES := dpkg-dev file binutils lintian xvfb xauth designer-qt6
package: deps
	@scripts/install-deps.sh $(PACKAGE_PACKAGES)
	export DEB_BUILD_MAINT_OPTIONS=hardening=+all; \
	cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
	  -DZELBRAN_BUILD_TESTS=OFF -DZELBRAN_BUILD_DEMO=OFF -DZELBRAN_BUILD_EXAMPLES=OFF \
	  -DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CXXFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)" \
	  -DCMAKE_SHARED_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)" \
	  -DCMAKE_MODULE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)"
	cmake --build $(PACKAGE_BUILD) -j$(JOBS)
	cmake -DSTEP=deb -DBUILD=$(CURDIR)/$(PACKAGE_BUILD) -DWORK=$(CURDIR)/$(PACKAGE_BUILD)/package-test \
	  -P tests/package/RunPackageTest.cmake
	QT_QPA_PLATFORM=offscreen cmake -DSTEP=consumers -DNAME=deb -DWORK=$(CURDIR)/$(PACKAGE_BUILD)/package-test \
	  -DROOT=$(CURDIR)/$(PACKAGE_BUILD)/package-test/debroot -DHERE=$(CURDIR)/tests/package -DGENERATOR="Unix Makefiles" \
	  -P tests/package/RunPackageTest.cmake
	for step in lintian designer qml; do \
	  QT_QPA_PLATFORM=offscreen cmake -DSTEP=$$step -DNAME=deb -DWORK=$(CURDIR)/$(PACKAGE_BUILD)/package-test \
	    -DROOT=$(CURDIR)/$(PACKAGE_BUILD)/package-test/debroot -DHERE=$(CURDIR)/tests/package \
	    -DBUILD=$(CURDIR)/$(PACKAGE_BUILD) -P tests/package/RunPackageTest.cmake || exit 1; \
	done
	@ls -1 $(PACKAGE_BUILD)/*.deb

# Each fuzz target for a short while, as CI runs them.
fuzz-smoke:
	$(MAKE) fuzz FUZZ_SECONDS=20

clean:
	rm -rf $(BUILD) build-*
