// The port list and the ports that come and go while the program runs. udev reports them on a
// socket that the user-interface thread watches, so the handler runs between other handlers,
// never inside a connect or disconnect sequence.
#include <QComboBox>
#include <QSocketNotifier>

#include "link/comm_worker.h"
#include "link/link_flags.h"
#include "link/port_list.h"
#include "mainwnd/kovra_dlg.h"
#include "resources/en/resource_ids.h"
#include "shell/app_profile.h"
#include "ui/resource_source.h"

namespace kovra {

namespace {

// Port names in the messages are cut to this length.
constexpr size_t kPortNameMessageLength = 15;

}  // namespace

void CKovraDlg::startPortMonitor() {
    // Without udev the list is still filled at start; it just does not follow changes.
    if (!portMonitor_.start()) return;
    portNotifier_ = new QSocketNotifier(portMonitor_.fd(), QSocketNotifier::Read, this);
    connect(portNotifier_, &QSocketNotifier::activated, this, &CKovraDlg::onPortMonitorReadable);
}

void CKovraDlg::onPortMonitorReadable() {
    if (const std::optional<PortEvent> event = portMonitor_.receive()) onPortEvent(*event);
}

// The removal of any port ends an open link, whether or not it is the port in use: the port's
// name alone cannot tell an adapter behind a hub from the one in use.
void CKovraDlg::onPortEvent(const PortEvent& event) {
    const std::string name = event.name.substr(0, kPortNameMessageLength);
    if (event.action == PortAction::Removed) {
        cyclicPaused = 1;
        stopWorkers();
        ui::stringMessageBox(ui::MessageButtons::Ok, res::kStrPortRemoved, name.c_str());
        releaseConnectButton();
    } else {
        ui::informationBox(ui::ResourceSource::current().format(res::kStrPortArrived, name.c_str()),
                           this);
    }
    fillPortList();
}

void CKovraDlg::fillPortList() {
    // Ports given for trying the program come first, so that they, and not a port of the
    // machine, are chosen when the stored port is not there.
    std::vector<std::string> entries;
    for (const ExtraPort& port : options_.extraPorts) {
        entries.push_back(portEntryText(port.name, port.description));
    }
    std::vector<std::string> machinePorts;
    enumeratePorts(machinePorts);
    entries.insert(entries.end(), machinePorts.begin(), machinePorts.end());
    portCount_ = static_cast<int32_t>(entries.size());

    QComboBox* ports = combo(ctl::kComboPort);
    ports->clear();
    if (portCount_ == 0) {
        ports->setEnabled(false);
        return;
    }
    ports->setEnabled(connected_ == 0);
    int selected = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const QString entry = QString::fromStdString(entries[i]);
        ports->addItem(entry);
        if (entry == profile_.portText) selected = static_cast<int>(i);
    }
    ports->setCurrentIndex(selected);
}

}  // namespace kovra
