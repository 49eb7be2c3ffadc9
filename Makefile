# The two commands of the draft kit:
#   make run   build the programs when needed, make the league folder from
#              data/ when it is missing, and start the menu program in it
#   make test  build the rest (tests, benchmarks, tools) and run every test
# Both say only what they do: a build with nothing to do prints nothing, and
# the tests are told a line per group with a summary (tools/run-tests.py).
BUILD ?= build
LEAGUE ?= league
LEAGUE_FILES = FOOTBALL.TEM MASTER.GRX KVT.HLP KVTDRAFT.HLP
# The programs alone: all that `make run` builds.
PROGRAMS = grxmnu grxdraft grxedit grxrpt grx

.PHONY: run test build configure

# What each command needs is installed first when the machine lacks it.
configure:
	@[ -f $(BUILD)/CMakeCache.txt ] || cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

build:
	@tools/install-prerequisites.sh build
	@$(MAKE) --no-print-directory configure
	@tools/quiet-build.sh $(BUILD) -j --target $(PROGRAMS)

# A league file the folder already holds is never replaced.
run: build
	@mkdir -p $(LEAGUE)
	@for f in $(LEAGUE_FILES); do [ -e $(LEAGUE)/$$f ] || cp data/$$f $(LEAGUE)/$$f; done
	@cd $(LEAGUE) && exec $(abspath $(BUILD))/bin/grxmnu

test:
	@tools/install-prerequisites.sh test
	@$(MAKE) --no-print-directory configure
	@tools/quiet-build.sh $(BUILD) -j
	@tools/run-tests.py $(BUILD) 2
