<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>AomuMenu</name>
    <message>
        <source>切换模式将清空已设置的数据，为确保数据不丢失，请先进行保存</source>
        <translation>Switching mode will clear all the settings. Please save your data to prevent data loss.</translation>
    </message>
</context>
<context>
    <name>UpgradeTransport</name>
    <message>
        <source>连接Usb</source>
        <translation>Connect USB</translation>
    </message>
    <message>
        <source>擦除中...</source>
        <translation>Erasing...</translation>
    </message>
</context>
<context>
    <name>CH_Map_Button</name>
    <message>
        <source>空</source>
        <translation>Null</translation>
    </message>
    <message>
        <source>左</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>右</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>前置</source>
        <translation>Front</translation>
    </message>
    <message>
        <source>后置</source>
        <translation>Rear</translation>
    </message>
    <message>
        <source>中置</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>顶置</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>超低</source>
        <translation>Subwoofer</translation>
    </message>
    <message>
        <source>环绕</source>
        <translation>Surround</translation>
    </message>
    <message>
        <source>备用</source>
        <translation>Standby</translation>
    </message>
    <message>
        <source>高频</source>
        <translation>Tweeter</translation>
    </message>
    <message>
        <source>中频</source>
        <translation>Midrange</translation>
    </message>
    <message>
        <source>低频</source>
        <translation>Subwoofer</translation>
    </message>
    <message>
        <source>中高频</source>
        <translation>M &amp;&amp; T</translation>
    </message>
    <message>
        <source>中低频</source>
        <translation>Woofer</translation>
    </message>
    <message>
        <source>全频</source>
        <translation>Full-range</translation>
    </message>
</context>
<context>
    <name>EQFilter</name>
    <message>
        <source>关闭</source>
        <translation>OFF</translation>
    </message>
</context>
<context>
    <name>FreeLinkButton</name>
    <message>
        <source>取消联调</source>
        <translation>Cancel link</translation>
    </message>
    <message>
        <source>联调 </source>
        <translation>Link </translation>
    </message>
</context>
<context>
    <name>LoadDisplayDlg</name>
    <message>
        <source>数据加载中</source>
        <translation>Data processing</translation>
    </message>
</context>
<context>
    <name>MainGain_Dlg</name>
    <message>
        <source>总音量</source>
        <translation>Master volume</translation>
    </message>
</context>
<context>
    <name>NumSpin</name>
    <message>
        <source>检测到数据错误！</source>
        <translation>Data error detected!</translation>
    </message>
    <message>
        <source>Pos数据错误：</source>
        <translation>Pos data error: </translation>
    </message>
    <message>
        <source>Q值</source>
        <translation>Q</translation>
    </message>
    <message>
        <source>EQ频率</source>
        <translation>EQ freq</translation>
    </message>
    <message>
        <source>EQ增益</source>
        <translation>EQ gain</translation>
    </message>
    <message>
        <source>通道音量</source>
        <translation>Channel volume</translation>
    </message>
    <message>
        <source>延时</source>
        <translation>Delay</translation>
    </message>
    <message>
        <source>高低通频率</source>
        <translation>HL-Freq</translation>
    </message>
    <message>
        <source>主音量</source>
        <translation>Master volume</translation>
    </message>
    <message>
        <source>混音</source>
        <translation>Mixer</translation>
    </message>
    <message>
        <source>低音相位</source>
        <translation>Bass phase</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>OFF</translation>
    </message>
    <message>
        <source>确定恢复出厂设置？</source>
        <translation>Are you sure you want to restore the factory settings?</translation>
    </message>
</context>
<context>
    <name>OptionsMenuBtn</name>
    <message>
        <source>语言</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>灵敏度设置</source>
        <translation>Sensitivity setting</translation>
    </message>
    <message>
        <source>噪声门限</source>
        <translation>Noise threshold</translation>
    </message>
    <message>
        <source>内置功放</source>
        <translation>Built-in AMP</translation>
    </message>
    <message>
        <source>音区开关</source>
        <translation>Multi-Zone Toggle</translation>
    </message>
    <message>
        <source>重置设备参数</source>
        <translation>Reset device parameters</translation>
    </message>
    <message>
        <source>关机延时</source>
        <translation>Shutdown delay</translation>
    </message>
    <message>
        <source>DSP高音保护</source>
        <translation>High Pass Filter</translation>
    </message>
    <message>
        <source>恢复出厂设置</source>
        <translation>Restore factory settings</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>DSP高音保护设置
保护选择</source>
        <translation>High Pass Filter Setup</translation>
    </message>
    <message>
        <source>确定恢复出厂设置？</source>
        <translation>Are you sure you want to restore the factory settings?</translation>
    </message>
    <message>
        <source>未连接设备</source>
        <translation>No device connected</translation>
    </message>
    <message>
        <source>固件更新</source>
        <translation>Firmware update</translation>
    </message>
</context>
<context>
    <name>QCustomProgressbar</name>
    <message>
        <source>数据处理中</source>
        <translation>Data processing</translation>
    </message>
</context>
<context>
    <name>QMsgBox</name>
    <message>
        <source>提示</source>
        <translation>Tips</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>固件更新失败</source>
        <translation>Firmware update failed</translation>
    </message>
    <message>
        <source>固件更新成功</source>
        <translation>Firmware update completed</translation>
    </message>
    <message>
        <source>USB连接已断开</source>
        <translation>USB disconnected!</translation>
    </message>
    <message>
        <source>连接失败</source>
        <translation>Connection failure</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>DSP高音保护</source>
        <translation>High-pass filter</translation>
    </message>
    <message>
        <source>取消 </source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>忽略</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>保护</source>
        <translation>Turn on</translation>
    </message>
    <message>
        <source>解除</source>
        <translation>Free</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>调用</source>
        <translation>Call</translation>
    </message>
    <message>
        <source>一键静音</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>解除静音</source>
        <translation>Unmute</translation>
    </message>
    <message>
        <source>恢复出厂</source>
        <translation>Restore</translation>
    </message>
</context>
<context>
    <name>SwitchButton</name>
    <message>
        <source>被动输入</source>
        <translation>Passive input</translation>
    </message>
    <message>
        <source>主动输入</source>
        <translation>Active input</translation>
    </message>
    <message>
        <source>调用</source>
        <translation>Call</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>TQM620</name>
    <message>
        <source>内置场景无法复制到文档文件夹：%1</source>
        <translation>The built-in scene cannot be copied into the Documents folder: %1</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>选项</source>
        <translation>Option</translation>
    </message>
    <message>
        <source>加密</source>
        <translation>Encryption</translation>
    </message>
    <message>
        <source>设备电压</source>
        <translation>Equipment voltage</translation>
    </message>
    <message>
        <source>0.00V</source>
        <translation>0.00V</translation>
    </message>
    <message>
        <source> 削波失真指示灯</source>
        <translation>Clipping distortion indicator</translation>
    </message>
    <message>
        <source>级联</source>
        <translation>Cascade</translation>
    </message>
    <message>
        <source> 主机</source>
        <translation> Master</translation>
    </message>
    <message>
        <source> 从机</source>
        <translation> Slave</translation>
    </message>
    <message>
        <source>主页</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>EQ</source>
        <translation>EQ</translation>
    </message>
    <message>
        <source>延时</source>
        <translation>TCR</translation>
    </message>
    <message>
        <source>合频</source>
        <translation>Mix</translation>
    </message>
    <message>
        <source>数据已加密</source>
        <translation>Data is encrypted</translation>
    </message>
    <message>
        <source>解密</source>
        <translation>Decryption</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>当前音效：</source>
        <translation>Now sound effects: </translation>
    </message>
    <message>
        <source>未连接设备</source>
        <translation>No device connected</translation>
    </message>
    <message>
        <source>固件更新失败</source>
        <translation>Firmware update failed</translation>
    </message>
    <message>
        <source>USB连接已断开</source>
        <translation>USB disconnected!</translation>
    </message>
    <message>
        <source>最大化</source>
        <translation>Maximize</translation>
    </message>
    <message>
        <source>还原</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>空</source>
        <translation>Null</translation>
    </message>
    <message>
        <source>前左高频</source>
        <translation>F/L-Tweeter</translation>
    </message>
    <message>
        <source>前左中频</source>
        <translation>F/L-Midrange</translation>
    </message>
    <message>
        <source>前左低频</source>
        <translation>F/L-Subwoofer</translation>
    </message>
    <message>
        <source>前左中高</source>
        <translation>F/L-M &amp;&amp; T</translation>
    </message>
    <message>
        <source>前左中低</source>
        <translation>F/L-Woofer</translation>
    </message>
    <message>
        <source>前左全频</source>
        <translation>F/L-Full-range</translation>
    </message>
    <message>
        <source>前右高频</source>
        <translation>F/R-Tweeter</translation>
    </message>
    <message>
        <source>前右中频</source>
        <translation>F/R-Midrange</translation>
    </message>
    <message>
        <source>前右低频</source>
        <translation>F/R-Subwoofer</translation>
    </message>
    <message>
        <source>前右中高</source>
        <translation>F/R-M &amp;&amp; T</translation>
    </message>
    <message>
        <source>前右中低</source>
        <translation>F/R-Woofer</translation>
    </message>
    <message>
        <source>前右全频</source>
        <translation>F/R-Full-range</translation>
    </message>
    <message>
        <source>后左高频</source>
        <translation>R/L-Tweeter</translation>
    </message>
    <message>
        <source>后左低频</source>
        <translation>R/L-Subwoofer</translation>
    </message>
    <message>
        <source>后左全频</source>
        <translation>R/L-Full-range</translation>
    </message>
    <message>
        <source>后右高频</source>
        <translation>R/R-Tweeter</translation>
    </message>
    <message>
        <source>后右低频</source>
        <translation>R/R-Subwoofer</translation>
    </message>
    <message>
        <source>后右全频</source>
        <translation>R/R-Full-range</translation>
    </message>
    <message>
        <source>前中置高频</source>
        <translation>F/C-Tweeter</translation>
    </message>
    <message>
        <source>前中置中频</source>
        <translation>F/C-Midrange</translation>
    </message>
    <message>
        <source>后中置高频</source>
        <translation>R/C-Tweeter</translation>
    </message>
    <message>
        <source>左超低频</source>
        <translation>L-Subwoofer</translation>
    </message>
    <message>
        <source>右超低频</source>
        <translation>R-Subwoofer</translation>
    </message>
    <message>
        <source>超低频</source>
        <translation>C-Subwoofer</translation>
    </message>
    <message>
        <source>后左中频</source>
        <translation>R/L-Midrange</translation>
    </message>
    <message>
        <source>后右中频</source>
        <translation>R/R-Midrange</translation>
    </message>
    <message>
        <source>左环绕</source>
        <translation>L-Surround</translation>
    </message>
    <message>
        <source>右环绕</source>
        <translation>R-Surround</translation>
    </message>
    <message>
        <source>后中置中频</source>
        <translation>R/C-Midrange</translation>
    </message>
    <message>
        <source>后左中低</source>
        <translation>R/L-Woofer</translation>
    </message>
    <message>
        <source>后右中低</source>
        <translation>R/R-Woofer</translation>
    </message>
    <message>
        <source>前左顶置</source>
        <translation>F/L-Top</translation>
    </message>
    <message>
        <source>前右顶置</source>
        <translation>F/R-Top</translation>
    </message>
    <message>
        <source>后左顶置</source>
        <translation>R/L-Top</translation>
    </message>
    <message>
        <source>后右顶置</source>
        <translation>R/R-Top</translation>
    </message>
    <message>
        <source>备用通道1</source>
        <translation>Standby-CH1</translation>
    </message>
    <message>
        <source>备用通道2</source>
        <translation>Standby-CH2</translation>
    </message>
    <message>
        <source>该设备的固件（%1）不是本软件可以调试的固件</source>
        <translation>The device&apos;s firmware (%1) is not one this application can tune</translation>
    </message>
    <message>
        <source>USB连接已断开，预置%1未保存</source>
        <translation>USB disconnected! Preset %1 was not saved.</translation>
    </message>
    <message>
        <source>无法占用设备：没有可存放设备锁的文件夹（%1）</source>
        <translation>The device cannot be claimed: no folder can hold its lock (%1)</translation>
    </message>
    <message>
        <source>场景文件不存在</source>
        <translation>Preset does not exist</translation>
    </message>
    <message>
        <source>场景文件错误</source>
        <translation>Preset error</translation>
    </message>
    <message>
        <source>固件更新完成</source>
        <translation>Firmware update completed</translation>
    </message>
    <message>
        <source>无法打开设备：没有访问权限（%1）。安装包会安装允许访问的udev规则；从源码安装时，请在源码文件夹中运行：
%2</source>
        <translation>The device cannot be opened: no permission to access it (%1). The package installs the udev rule that allows it; after an install from source, run this in the source folder:
%2</translation>
    </message>
</context>
<context>
    <name>USBTempForm</name>
    <message>
        <source>温度</source>
        <translation>Temperature</translation>
    </message>
</context>
<context>
    <name>SingleDelayForm</name>
    <message>
        <source>延时群组</source>
        <translation>Delay group</translation>
    </message>
    <message>
        <source>正相</source>
        <translation>0°</translation>
    </message>
    <message>
        <source>反相</source>
        <translation>180°</translation>
    </message>
</context>
<context>
    <name>EQForm</name>
    <message>
        <source>静音控制</source>
        <translation>Mute control</translation>
    </message>
    <message>
        <source>重置通道类型</source>
        <translation>Reset Type</translation>
    </message>
    <message>
        <source>波段</source>
        <translation>Band</translation>
    </message>
    <message>
        <source>频率</source>
        <translation>Freq.</translation>
    </message>
    <message>
        <source>Q值</source>
        <translation>Q Value</translation>
    </message>
    <message>
        <source>增益</source>
        <translation>Gain</translation>
    </message>
    <message>
        <source>直通</source>
        <translation>Bypass</translation>
    </message>
    <message>
        <source>全通</source>
        <translation>Allpass</translation>
    </message>
    <message>
        <source>图示均衡</source>
        <translation>G.EQ Mode</translation>
    </message>
    <message>
        <source>参量均衡</source>
        <translation>P.EQ Mode</translation>
    </message>
    <message>
        <source>恢复均衡</source>
        <translation>Restore EQ</translation>
    </message>
    <message>
        <source>直通均衡</source>
        <translation>Bypass EQ</translation>
    </message>
    <message>
        <source>重置均衡</source>
        <translation>Reset EQ</translation>
    </message>
    <message>
        <source>确定转为图示均衡？
（所有设置将会丢失）</source>
        <translation>Switch to G.EQ?
(All settings will be lost)</translation>
    </message>
    <message>
        <source>确定转为参量均衡？
（所有设置将会丢失）</source>
        <translation>Switch to P.EQ?
(All settings will be lost)</translation>
    </message>
    <message>
        <source>确定重置所有均衡？</source>
        <translation>Resetting the EQ will erase all settings, continue?</translation>
    </message>
    <message>
        <source>确定直通所有均衡?</source>
        <translation>Bypass all EQ?</translation>
    </message>
    <message>
        <source>确定恢复所有均衡?</source>
        <translation>Restore all EQ?</translation>
    </message>
    <message>
        <source>一键静音或者一键解除所有通道静音</source>
        <translation>Mute or unmute all channels</translation>
    </message>
    <message>
        <source>重置系统后会改变功放输出模式，请确认重置系统后的高音扬声器通道与当前系统一致后，增大音量进行聆听，以免烧毁喇叭。</source>
        <translation>After the reset the output mode changes. Check the tweeter and speaker channel crossovers before raising the volume, to avoid damaging the speakers.</translation>
    </message>
</context>
<context>
    <name>CH_OutRoute</name>
    <message>
        <source>音区二</source>
        <translation>Zone 2</translation>
    </message>
    <message>
        <source>音区一</source>
        <translation>Zone 1</translation>
    </message>
</context>
<context>
    <name>PhaseGainForm</name>
    <message>
        <source>通道设置</source>
        <translation>Channel settings</translation>
    </message>
    <message>
        <source>增益</source>
        <translation>Gain</translation>
    </message>
    <message>
        <source>通道增益步进</source>
        <translation>Channel gain stepping</translation>
    </message>
    <message>
        <source>0.1dB</source>
        <translation>0.1dB</translation>
    </message>
    <message>
        <source>0.5dB</source>
        <translation>0.5dB</translation>
    </message>
    <message>
        <source>1.0dB</source>
        <translation>1.0dB</translation>
    </message>
    <message>
        <source>反相</source>
        <translation>180°</translation>
    </message>
    <message>
        <source>正相</source>
        <translation>0°</translation>
    </message>
    <message>
        <source>低音相位</source>
        <translation>Bass phase</translation>
    </message>
    <message>
        <source>相位</source>
        <translation>Phase</translation>
    </message>
</context>
<context>
    <name>HPFForm</name>
    <message>
        <source>高通滤波器</source>
        <translation>H.P.F.</translation>
    </message>
    <message>
        <source>低通滤波器</source>
        <translation>L.P.F.</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>频率</source>
        <translation>Freq.</translation>
    </message>
    <message>
        <source>斜率</source>
        <translation>Slope</translation>
    </message>
    <message>
        <source>宁克-锐</source>
        <translation>Link-Ril</translation>
    </message>
    <message>
        <source>巴特沃斯</source>
        <translation>Butter-W</translation>
    </message>
    <message>
        <source>贝塞尔</source>
        <translation>Bessel</translation>
    </message>
    <message>
        <source>空</source>
        <translation>Null</translation>
    </message>
    <message>
        <source>高音保护开启，高通滤波器不可关闭</source>
        <translation>Tweeter protection is turned on,
H.P.F. cannot be turned off.</translation>
    </message>
</context>
<context>
    <name>Channel_LineDlg</name>
    <message>
        <source>EQ增益步径</source>
        <translation>EQ Gain step</translation>
    </message>
    <message>
        <source>0.1dB</source>
        <translation>0.1dB</translation>
    </message>
    <message>
        <source>0.5dB</source>
        <translation>0.5dB</translation>
    </message>
    <message>
        <source>1.0dB</source>
        <translation>1.0dB</translation>
    </message>
    <message>
        <source>曲线开关</source>
        <translation>Curve switch</translation>
    </message>
</context>
<context>
    <name>Msg_LinkCH_Dlg</name>
    <message>
        <source>联调</source>
        <translation>L/R Sync tuning</translation>
    </message>
    <message>
        <source>请选择联调方式</source>
        <translation>Please select tuning mode</translation>
    </message>
    <message>
        <source>通道EQ/音量从左到右复制</source>
        <translation>Copy EQ / Vol(dB) from left to right</translation>
    </message>
    <message>
        <source>通道EQ/音量从右到左复制</source>
        <translation>Copy EQ / Vol(dB) from right to left</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>PresetFileBtn</name>
    <message>
        <source>加载电脑上场景文件</source>
        <translation>Load PC Preset</translation>
    </message>
    <message>
        <source>另存为电脑上场景文件</source>
        <translation>Save as PC Preset</translation>
    </message>
    <message>
        <source>加载整机场景</source>
        <translation>Load All Presets</translation>
    </message>
    <message>
        <source>保存整机场景</source>
        <translation>Save All Presets</translation>
    </message>
    <message>
        <source>场景文件错误</source>
        <translation>Preset error</translation>
    </message>
    <message>
        <source>加载整机场景错误</source>
        <translation>Load All Presets Error</translation>
    </message>
    <message>
        <source>另存为电脑上场景保存错误</source>
        <translation>Save as PC Preset error</translation>
    </message>
    <message>
        <source>保存场景成功</source>
        <translation>Save as PC Preset Success</translation>
    </message>
    <message>
        <source>保存整机场景成功</source>
        <translation>Save All Presets Success</translation>
    </message>
    <message>
        <source>保存整机场景错误</source>
        <translation>Save All Presets Error</translation>
    </message>
</context>
<context>
    <name>SaveDlg</name>
    <message>
        <source>请输入场景名</source>
        <translation>Please enter the preset name</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>名称不能为空</source>
        <translation>The name cannot be empty</translation>
    </message>
    <message>
        <source>字符长度错误</source>
        <translation>Character Length Error</translation>
    </message>
</context>
<context>
    <name>MCUPreset_Load_Save_Dlg</name>
    <message>
        <source>预置音效</source>
        <translation>Preset sound effect</translation>
    </message>
    <message>
        <source>在线音效</source>
        <translation>Online sound</translation>
    </message>
    <message>
        <source>*联网获取在线音效</source>
        <translation>*Online sound requires internet access</translation>
    </message>
    <message>
        <source>*未配置在线音效服务</source>
        <translation>*No online preset service is configured</translation>
    </message>
    <message>
        <source>*鼠标右键可删除预置音效。</source>
        <translation>Presets can be deleted with a right click.</translation>
    </message>
    <message>
        <source>预置</source>
        <translation>Preset </translation>
    </message>
    <message>
        <source>未连接设备</source>
        <translation>No device connected</translation>
    </message>
    <message>
        <source>请选择操作方式</source>
        <translation>Please select an operation method</translation>
    </message>
    <message>
        <source>确定删除预置</source>
        <translation>Are you sure you want to delete Preset </translation>
    </message>
    <message>
        <source>？</source>
        <translation>?</translation>
    </message>
    <message>
        <source>音效下载失败</source>
        <translation>Preset download failed</translation>
    </message>
    <message>
        <source>确定应用在线音效？
(所有设置将会丢失)</source>
        <translation>Are you sure to apply the online preset?
(All settings will be lost)</translation>
    </message>
</context>
<context>
    <name>PG_Online</name>
    <message>
        <source>暂无在线音效数据</source>
        <translation>No online sound data</translation>
    </message>
</context>
<context>
    <name>DelayArrowWidget</name>
    <message>
        <source>毫秒</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>厘米</source>
        <translation>cm</translation>
    </message>
    <message>
        <source>英寸</source>
        <translation>inch</translation>
    </message>
</context>
<context>
    <name>DelayLinkButton</name>
    <message>
        <source>取消联调</source>
        <translation>Cancel Link</translation>
    </message>
    <message>
        <source>联调</source>
        <translation>Link</translation>
    </message>
</context>
<context>
    <name>SetLinkButton</name>
    <message>
        <source>取消联调</source>
        <translation>Cancel Link</translation>
    </message>
    <message>
        <source>联调 </source>
        <translation>Link </translation>
    </message>
</context>
<context>
    <name>AboutDlg</name>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>软件版本：</source>
        <translation>Software version:</translation>
    </message>
    <message>
        <source>设备版本：</source>
        <translation>Device version:</translation>
    </message>
</context>
<context>
    <name>PresetForm</name>
    <message>
        <source>凯斯塔专属音效</source>
        <translation>Kestrava exclusive sound effects</translation>
    </message>
    <message>
        <source>模拟全景声</source>
        <translation>Simulate panoramic sound</translation>
    </message>
    <message>
        <source>QZRT动态增强</source>
        <translation>QZRT sound</translation>
    </message>
    <message>
        <source>智能中置</source>
        <translation>Smart midrange</translation>
    </message>
</context>
<context>
    <name>AMPDialog</name>
    <message>
        <source>内置功放</source>
        <translation>Built-in AMP</translation>
    </message>
    <message>
        <source>功放开关</source>
        <translation>Amplifier switch</translation>
    </message>
</context>
<context>
    <name>ZoneDlg</name>
    <message>
        <source>音区开关</source>
        <translation>Multi-Zone Toggle</translation>
    </message>
</context>
<context>
    <name>AdvDlg</name>
    <message>
        <source>噪声门限设置</source>
        <translation>Input noise threshold set</translation>
    </message>
    <message>
        <source>噪声门开关</source>
        <translation>Noise gate switch</translation>
    </message>
</context>
<context>
    <name>DelayOFFDlg</name>
    <message>
        <source>关机延时</source>
        <translation>Shutdown delay</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
</context>
<context>
    <name>ResetDialog</name>
    <message>
        <source>重置设备参数</source>
        <translation>Reset device parameters</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>重置输出EQ</source>
        <translation>Reset output EQ</translation>
    </message>
    <message>
        <source>重置输出高低通</source>
        <translation>Reset output H.P.F.</translation>
    </message>
    <message>
        <source>重置输出通道音量</source>
        <translation>Reset output channel gain</translation>
    </message>
    <message>
        <source>重置输出延时</source>
        <translation>Reset output delay</translation>
    </message>
    <message>
        <source>重置输出相位</source>
        <translation>Reset output phase</translation>
    </message>
    <message>
        <source>重置合频</source>
        <translation>Reset mixer</translation>
    </message>
    <message>
        <source>重置联调</source>
        <translation>Reset linked</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>SensitivityDialog</name>
    <message>
        <source>灵敏度设置</source>
        <translation>Sensitivity setting</translation>
    </message>
    <message>
        <source>主机</source>
        <translation>Master</translation>
    </message>
    <message>
        <source>从机</source>
        <translation>Slave</translation>
    </message>
</context>
<context>
    <name>SensitivityForm</name>
    <message>
        <source>高电平</source>
        <translation>Hi.Level</translation>
    </message>
    <message>
        <source>28vpp</source>
        <translation>28vpp</translation>
    </message>
    <message>
        <source>50vpp</source>
        <translation>50vpp</translation>
    </message>
</context>
<context>
    <name>EncryPwd_Dlg</name>
    <message>
        <source>密码：</source>
        <translation>Password：</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>加密</source>
        <translation>Encryption</translation>
    </message>
    <message>
        <source>解密</source>
        <translation>Decryption</translation>
    </message>
    <message>
        <source>清空数据</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>密码不能为空</source>
        <translation>Password cannot be blank</translation>
    </message>
    <message>
        <source>请输入六位密码</source>
        <translation>Please enter a six-character password</translation>
    </message>
    <message>
        <source>密码错误</source>
        <translation>Wrong password</translation>
    </message>
    <message>
        <source>清空数据将把主机和从机全部%1个输出通道恢复为默认值，且无法撤销。确定清空？</source>
        <translation>Clearing returns all %1 output channels of the master and the slave to their defaults and cannot be undone. Clear the data?</translation>
    </message>
    <message>
        <source>清空数据将把本机全部%1个输出通道恢复为默认值，且无法撤销。确定清空？</source>
        <translation>Clearing returns all %1 output channels of this amplifier to their defaults and cannot be undone. Clear the data?</translation>
    </message>
</context>
<context>
    <name>UpgradeDlg</name>
    <message>
        <source>固件更新需要设备的两个升级常数：请先在 %1 中设置 UpgradeBurstPattern（四位十六进制数）和 UpgradeChecksumStart（0 至 255）。</source>
        <translation>The firmware update needs the device&apos;s two upgrade constants: set UpgradeBurstPattern (four hex digits) and UpgradeChecksumStart (0 to 255) in %1 first.</translation>
    </message>
    <message>
        <source>固件更新</source>
        <translation>Firmware update</translation>
    </message>
    <message>
        <source>请选择固件文件</source>
        <translation>Please select the firmware file</translation>
    </message>
    <message>
        <source>* 从机不支持同时更新固件</source>
        <translation>* Slave does not support
simultaneous firmware updates</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>未选择固件文件</source>
        <translation>No firmware file selected</translation>
    </message>
    <message>
        <source>没有固件文件打开</source>
        <translation>No firmware file opened</translation>
    </message>
    <message>
        <source>未连接设备</source>
        <translation>No device connected</translation>
    </message>
    <message>
        <source>固件文件错误</source>
        <translation>Firmware file error</translation>
    </message>
    <message>
        <source>固件文件：%1
大小：%2 字节，固件：%3
断开设备连接并开始更新？</source>
        <translation>Firmware file: %1
Size: %2 bytes, images: %3
Disconnect the device and start the update?</translation>
    </message>
    <message>
        <source>它应为四位十六进制数，前面可加 0x。</source>
        <translation>it must be four hex digits, with or without 0x before them.</translation>
    </message>
    <message>
        <source>它应为 0 至 255 的十进制数，或 0x 后的十六进制数。</source>
        <translation>it must be a decimal number from 0 to 255, or a hex number after 0x.</translation>
    </message>
    <message>
        <source>固件更新无法读取 %1 中 %2 的值“%3”：%4</source>
        <translation>The firmware update cannot read the value &quot;%3&quot; of %2 in %1: %4</translation>
    </message>
</context>
<context>
    <name>UpgradeProcessDlg</name>
    <message>
        <source>固件升级中，请勿关闭</source>
        <translation>Do not close during firmware upgrade</translation>
    </message>
    <message>
        <source>固件升级中，请勿关闭！</source>
        <translation>Do not close during firmware upgrade!</translation>
    </message>
    <message>
        <source>固件升级中，当前进度：%1</source>
        <translation>Firmware is being updated: %1</translation>
    </message>
</context>
<context>
    <name>AudioSetDlg</name>
    <message>
        <source>主音源选择</source>
        <translation>Main source selection</translation>
    </message>
    <message>
        <source>光纤</source>
        <translation>Optical</translation>
    </message>
    <message>
        <source>同轴</source>
        <translation>Coaxial</translation>
    </message>
    <message>
        <source>蓝牙</source>
        <translation>Bluetooth</translation>
    </message>
    <message>
        <source>高电平</source>
        <translation>Hi.Level</translation>
    </message>
    <message>
        <source>低电平</source>
        <translation>AUX</translation>
    </message>
    <message>
        <source>USB AUDIO</source>
        <translation>USB AUDIO</translation>
    </message>
    <message>
        <source>主音源衰减量</source>
        <translation>Main source attenuation</translation>
    </message>
</context>
<context>
    <name>AudioMix</name>
    <message>
        <source>辅助音源选择</source>
        <translation>Mix source selection</translation>
    </message>
    <message>
        <source>光纤</source>
        <translation>Optical</translation>
    </message>
    <message>
        <source>同轴</source>
        <translation>Coaxial</translation>
    </message>
    <message>
        <source>蓝牙</source>
        <translation>Bluetooth</translation>
    </message>
    <message>
        <source>高电平</source>
        <translation>Hi.Level</translation>
    </message>
    <message>
        <source>低电平</source>
        <translation>AUX</translation>
    </message>
    <message>
        <source>USB AUDIO</source>
        <translation>USB AUDIO</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>OFF</translation>
    </message>
</context>
<context>
    <name>InputSourceAudio</name>
    <message>
        <source>音区一</source>
        <translation>Zone one</translation>
    </message>
    <message>
        <source>音区一音量</source>
        <translation>Zone one volume</translation>
    </message>
    <message>
        <source>主音源选择</source>
        <translation>Main source selection</translation>
    </message>
    <message>
        <source>光纤</source>
        <translation>Optical</translation>
    </message>
    <message>
        <source>同轴</source>
        <translation>Coaxial</translation>
    </message>
    <message>
        <source>蓝牙</source>
        <translation>Bluetooth</translation>
    </message>
    <message>
        <source>高电平</source>
        <translation>Hi.Level</translation>
    </message>
    <message>
        <source>低电平</source>
        <translation>AUX</translation>
    </message>
    <message>
        <source>USB AUDIO</source>
        <translation>USB AUDIO</translation>
    </message>
    <message>
        <source>主音源衰减量</source>
        <translation>Main source attenuation</translation>
    </message>
    <message>
        <source>辅助音源选择</source>
        <translation>Mix source selection</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>OFF</translation>
    </message>
</context>
<context>
    <name>Zone2InputSource</name>
    <message>
        <source>音区二</source>
        <translation>Zone two</translation>
    </message>
    <message>
        <source>音区二音量</source>
        <translation>Zone two volume</translation>
    </message>
    <message>
        <source>主音源选择</source>
        <translation>Main source selection</translation>
    </message>
    <message>
        <source>光纤</source>
        <translation>Optical</translation>
    </message>
    <message>
        <source>同轴</source>
        <translation>Coaxial</translation>
    </message>
    <message>
        <source>蓝牙</source>
        <translation>Bluetooth</translation>
    </message>
    <message>
        <source>高电平</source>
        <translation>Hi.Level</translation>
    </message>
    <message>
        <source>低电平</source>
        <translation>AUX</translation>
    </message>
    <message>
        <source>USB AUDIO</source>
        <translation>USB AUDIO</translation>
    </message>
</context>
<context>
    <name>MixerForm</name>
    <message>
        <source>高电平</source>
        <translation>Hi.Level</translation>
    </message>
    <message>
        <source>低电平左</source>
        <translation>AUX-L</translation>
    </message>
    <message>
        <source>低电平右</source>
        <translation>AUX-R</translation>
    </message>
    <message>
        <source>光纤左</source>
        <translation>Optical-L</translation>
    </message>
    <message>
        <source>光纤右</source>
        <translation>Optical-R</translation>
    </message>
    <message>
        <source>同轴左</source>
        <translation>Coaxial-L</translation>
    </message>
    <message>
        <source>同轴右</source>
        <translation>Coaxial-R</translation>
    </message>
    <message>
        <source>蓝牙左</source>
        <translation>Bluetooth-L</translation>
    </message>
    <message>
        <source>蓝牙右</source>
        <translation>Bluetooth-R</translation>
    </message>
    <message>
        <source>USB AUDIO左</source>
        <translation>USB AUDIO-L</translation>
    </message>
    <message>
        <source>USB AUDIO右</source>
        <translation>USB AUDIO-R</translation>
    </message>
    <message>
        <source>主机</source>
        <translation>Master</translation>
    </message>
    <message>
        <source>从机</source>
        <translation>Slave</translation>
    </message>
    <message>
        <source>切换模式将清空已设置的数据，确认继续？</source>
        <translation>Switching the mode will clear the set data, are you sure to continue?</translation>
    </message>
</context>
<context>
    <name>MixRouteWidget</name>
    <message>
        <source>高电平</source>
        <translation>Hi.Level</translation>
    </message>
    <message>
        <source>低电平左</source>
        <translation>AUX-L</translation>
    </message>
    <message>
        <source>低电平右</source>
        <translation>AUX-R</translation>
    </message>
    <message>
        <source>光纤左</source>
        <translation>Optical-L</translation>
    </message>
    <message>
        <source>光纤右</source>
        <translation>Optical-R</translation>
    </message>
    <message>
        <source>同轴左</source>
        <translation>Coaxial-L</translation>
    </message>
    <message>
        <source>同轴右</source>
        <translation>Coaxial-R</translation>
    </message>
    <message>
        <source>蓝牙左</source>
        <translation>Bluetooth-L</translation>
    </message>
    <message>
        <source>蓝牙右</source>
        <translation>Bluetooth-R</translation>
    </message>
    <message>
        <source>USB AUDIO左</source>
        <translation>USB AUDIO-L</translation>
    </message>
    <message>
        <source>USB AUDIO右</source>
        <translation>USB AUDIO-R</translation>
    </message>
</context>
</TS>
